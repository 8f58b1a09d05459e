/*
 * Compares TDateFormatDetector::DetectFormat with a reference built in the fixture from the
 * detector's own entries. The comparison runs over fixed samples and over texts derived from them
 * at random, and every mismatch reports the value that caused it.
 */
#include "formats/DateFormatDetector.h"

#include "support/QStringPrinter.h"
#include "formats/DateFormatNames.h"

#include <QRandomGenerator>
#include <QRegularExpression>
#include <gtest/gtest.h>

#include <vector>

// The detector runs only the rows that can match a value's punctuation.
// The reference tries every row of the table on its own, in order.
namespace {

class DetectorCandidateRows : public ::testing::Test
{
protected:
    DetectorCandidateRows()
    {
        for (const TDateFormatEntry &entry : m_detector.Entries())
            m_rows.emplace_back(entry.Pattern);
    }

    // Applies the detector's own normalisation first, so the two answers can differ only in which
    // rows are tried; when no row matches, the answer is Cannot Detect.
    QString FirstMatchingRow(const QString &value) const
    {
        const QString normalized = TDateFormatDetector::NormalizedValue(value);
        for (std::size_t i = 0; i < m_rows.size(); ++i)
            if (m_rows.at(i).match(normalized).hasMatch())
                return m_detector.Entries().at(qsizetype(i)).FormatName;
        return DateFormatNames::CannotDetect();
    }

    void ExpectSameAsEveryRow(const QString &value) const
    {
        EXPECT_EQ(m_detector.DetectFormat(value), FirstMatchingRow(value)) << "value [" << value.toStdString() << "]";
    }

    TDateFormatDetector m_detector;
    // One compiled pattern per detector entry, at the same index as in Entries().
    std::vector<QRegularExpression> m_rows;
};

// The samples include quoted and padded values, spreadsheet numbers, an empty string, and
// near-misses such as a/b/c and 24:60:60.
const char *const kSamples[] = {
    "05/Jan/2020:10:30:00 +0100", "Jan 5 2020 10:30PM", "01/05/2020", "2020.01.05", "13/05/2020", "05.01.2020",
    "05-01-2020", "5 January 2020", "Jan 5, 2020", "10:30:00", "Jan 5 2020 10:30:00:123PM", "20200105",
    "20200105103000", "5 Jan 2020 10:30:00:123", "10:30:00:123", "10:30:00 PM", "2020-01-05 10:30:00",
    "2020-01-05 10:30", "20200105 10:30:00", "2020-01-05 10:30:00.1", "2020-01-05 10:30:00.12",
    "2020-01-05 10:30:00.123", "2020-01-05T10:30:00.123", "2020/01/05 10:30:00.123", "2020x01y05 10:30:00.123",
    "2020 01 05 10:30:00", "01/05/20", "20.01.05", "05-Jan-20", "2020/01/05 PM 10:30:00", "2020-01-05-10.30.00.123456",
    "2020-01-05 10:30:00.123456789", "2020-01-05 10:30:00.1234567 +01:00", "Sun, 05 Jan 2020",
    "Sun, 05 Jan 2020 10:30:00 +0100", "Sun Jan 05 2020 10:30:00 GMT+0100", "Sun Jan 05 10:30:00 +01 2020",
    "ISODate(\"2020-01-05T10:30:00Z\")", "2020-01-05 10:30:00Z", "2020-01-05T10:30:00.123Z", "2020-01-05T10:30:00+01:00",
    "05.01.2020.", "05.01.2020. 10:30:00", "2020_01_05_10:30:00", "2020_01_05 10_30_00", "2020:01:05 10:30:00+01",
    "2020-01-05 10:30:00 UTC", "0.5", "43831", "43831.5", "202001", "2020-01", "12-05-21 10:30", "31-12-99 10:30",
    "999999", "", "  '2020-01-05'  ", "\"01/05/2020\"", "2020-01-05      10:30:00", "1,5", "a/b/c", "24:60:60",
};

} // namespace

TEST_F(DetectorCandidateRows, SamplesOfEveryRowAgreeWithTheFullTable)
{
    for (const char *sample : kSamples)
        ExpectSameAsEveryRow(QString::fromUtf8(sample));
}

// Samples with characters changed, added or dropped, and random texts of
// the characters the patterns care about.
TEST_F(DetectorCandidateRows, AlteredAndRandomTextsAgreeWithTheFullTable)
{
    const QString alphabet = QStringLiteral("0123456789/-:.,_ TZAPMJNUGCSx+|\\\t'\"");
    // A fixed seed keeps all 4000 rounds the same on every run.
    QRandomGenerator random(51212);
    for (int i = 0; i < 4000; ++i) {
        QString value = QString::fromUtf8(kSamples[random.bounded(int(std::size(kSamples)))]);
        // Zero to three edits, each a replace, insert or delete at a random position; editing
        // stops once the text is empty, since no position would be left.
        for (int edit = int(random.bounded(4)); edit > 0 && !value.isEmpty(); --edit) {
            const int at = int(random.bounded(int(value.size())));
            const QChar c = alphabet.at(random.bounded(int(alphabet.size())));
            switch (random.bounded(3)) {
            case 0: value[at] = c; break;
            case 1: value.insert(at, c); break;
            default: value.remove(at, 1); break;
            }
        }
        ExpectSameAsEveryRow(value);
        QString noise;
        // A second text of 0 to 21 random alphabet characters, so an empty one can occur.
        for (int length = int(random.bounded(22)); length > 0; --length)
            noise += alphabet.at(random.bounded(int(alphabet.size())));
        ExpectSameAsEveryRow(noise);
    }
}
