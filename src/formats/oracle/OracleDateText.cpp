/*
 * Writes a moment as text in an Oracle date mask by scanning the mask from left to right. Write
 * calls WriteAt over and over. Each call copies a quoted run, writes the first element in Elements
 * that matches at that spot, or copies one literal character, and answers the next position to
 * read. WriteElement turns a matched element into digits or English words, and for "FF" it can use
 * one more mask character. Whether "HH" is the twelve-hour clock is decided once, from the whole
 * mask, before anything is written.
 */
#include "formats/oracle/OracleDateText.h"

#include <array>

namespace OracleDateText {

namespace {

const std::array<const char *, 12> MonthNames = {"January", "February", "March",     "April",   "May",      "June",
                                                 "July",    "August",   "September", "October", "November", "December"};
// Indexed by dayOfWeek - 1: QDate counts Monday as 1 and Sunday as 7.
const std::array<const char *, 7> DayNames = {"Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday", "Sunday"};

// Elements with the longer spellings first, so that "MONTH" wins over "MON"
// and "MON" over "MM".
const std::array<const char *, 27> Elements = {"SYYYY", "YYYY", "RRRR", "YYY", "YY", "RR", "Y",    "MONTH", "MON",
                                               "MM",    "DDD",  "DAY",  "DD",  "DY", "D",  "HH24", "HH12",  "HH",
                                               "MI",    "SSSSS", "SS",  "A.M.", "P.M.", "AM", "PM",  "FF",    "FM"};

// Zero-padded to the width but never cut, e.g. Digits(7, 2) is "07".
QString Digits(qint64 value, int width)
{
    return QStringLiteral("%1").arg(value, width, 10, QLatin1Char('0'));
}

// "MON" -> "DEC", "Mon" -> "Dec", "mon" -> "dec".
QString InCaseOf(QStringView element, const QString &word)
{
    // A lower-case first letter gives all lower case; otherwise the second letter chooses an
    // initial capital ("Mon") or all capitals.
    if (element.front().isLower())
        return word.toLower();
    if (element.size() > 1 && element.at(1).isLower())
        return word;
    return word.toUpper();
}

// "AM", "PM", "A.M." or "P.M." outside quoted text.
bool HasMeridian(const QString &mask)
{
    QString unquoted;
    bool quoted = false;
    // Each double quote toggles the quoted state, so text between a pair is skipped; the rest is
    // upper-cased so that "am" counts too.
    for (QChar c : mask) {
        if (c == QLatin1Char('"'))
            quoted = !quoted;
        else if (!quoted)
            unquoted += c.toUpper();
    }
    return unquoted.contains(QLatin1String("AM")) || unquoted.contains(QLatin1String("PM"))
           || unquoted.contains(QLatin1String("A.M.")) || unquoted.contains(QLatin1String("P.M."));
}

class TWriter
{
public:
    // The twelve-hour choice is fixed here, from the whole mask, before any element is written.
    TWriter(const QString &mask, const QDateTime &moment)
        : m_mask(mask), m_date(moment.date()), m_time(moment.time()), m_twelveHour(HasMeridian(mask))
    {
    }

    QString Write()
    {
        qsizetype at = 0;
        // Every WriteAt result lies past the position it was given, so the loop ends.
        while (at < m_mask.size())
            at = WriteAt(at);
        return m_out;
    }

private:
    qsizetype WriteAt(qsizetype at)
    {
        if (m_mask.at(at) == QLatin1Char('"')) {
            const qsizetype close = m_mask.indexOf(QLatin1Char('"'), at + 1);
            // An unclosed quote copies the rest of the mask as text and ends the scan.
            const qsizetype end = close < 0 ? m_mask.size() : close;
            m_out += QStringView(m_mask).mid(at + 1, end - at - 1);
            return close < 0 ? m_mask.size() : close + 1;
        }
        // The first match wins, so the order of Elements makes "HH24" win over "HH" and "SSSSS"
        // over "SS".
        for (const char *element : Elements) {
            const QLatin1String name(element);
            if (QStringView(m_mask).mid(at).startsWith(name, Qt::CaseInsensitive)) {
                // Matching ignores case, so the mask's own spelling is kept for InCaseOf.
                const QStringView written = QStringView(m_mask).mid(at, name.size());
                return at + name.size() + WriteElement(name, written, at + name.size());
            }
        }
        // A character that starts no element, such as "-", ":" or a space, is copied as it stands.
        m_out += m_mask.at(at);
        return at + 1;
    }

    // Writes one element; answers how many more mask characters it used.
    qsizetype WriteElement(QLatin1String name, QStringView written, qsizetype next)
    {
        const int year = m_date.year();
        // With a meridian, hour 0 gives 12 (0 % 12 == 0) and hour 13 gives 1; without one, the
        // 24-hour value is kept.
        const int hour12 = !m_twelveHour ? m_time.hour() : m_time.hour() % 12 == 0 ? 12 : m_time.hour() % 12;
        const bool pm = m_time.hour() >= 12;
        // Examples through the chain: SYYYY of 2024 is " 2024", with a space where a minus would
        // stand; D of a Sunday is 7 % 7 + 1 = 1 and of a Monday 2; SSSSS at 01:00:05 is 3605
        // seconds since midnight, written "03605".
        if (name == QLatin1String("SYYYY"))
            m_out += (year < 0 ? QStringLiteral("-") : QStringLiteral(" ")) + Digits(qAbs(year), 4);
        else if (name == QLatin1String("YYYY") || name == QLatin1String("RRRR"))
            m_out += Digits(year, 4);
        else if (name == QLatin1String("YYY"))
            m_out += Digits(year % 1000, 3);
        else if (name == QLatin1String("YY") || name == QLatin1String("RR"))
            m_out += Digits(year % 100, 2);
        else if (name == QLatin1String("Y"))
            m_out += Digits(year % 10, 1);
        else if (name == QLatin1String("MONTH"))
            m_out += InCaseOf(written, QLatin1String(MonthNames.at(m_date.month() - 1)));
        else if (name == QLatin1String("MON"))
            m_out += InCaseOf(written, QLatin1String(MonthNames.at(m_date.month() - 1)).left(3));
        else if (name == QLatin1String("MM"))
            m_out += Digits(m_date.month(), 2);
        else if (name == QLatin1String("DDD"))
            m_out += Digits(m_date.dayOfYear(), 3);
        else if (name == QLatin1String("DAY"))
            m_out += InCaseOf(written, QLatin1String(DayNames.at(m_date.dayOfWeek() - 1)));
        else if (name == QLatin1String("DD"))
            m_out += Digits(m_date.day(), 2);
        else if (name == QLatin1String("DY"))
            m_out += InCaseOf(written, QLatin1String(DayNames.at(m_date.dayOfWeek() - 1)).left(3));
        else if (name == QLatin1String("D"))
            m_out += Digits(m_date.dayOfWeek() % 7 + 1, 1);
        else if (name == QLatin1String("HH24"))
            m_out += Digits(m_time.hour(), 2);
        else if (name == QLatin1String("HH12") || name == QLatin1String("HH"))
            m_out += Digits(hour12, 2);
        else if (name == QLatin1String("MI"))
            m_out += Digits(m_time.minute(), 2);
        else if (name == QLatin1String("SSSSS"))
            m_out += Digits(m_time.msecsSinceStartOfDay() / 1000, 5);
        else if (name == QLatin1String("SS"))
            m_out += Digits(m_time.second(), 2);
        else if (name == QLatin1String("A.M.") || name == QLatin1String("P.M."))
            m_out += InCaseOf(written, pm ? QStringLiteral("P.M.") : QStringLiteral("A.M."));
        else if (name == QLatin1String("AM") || name == QLatin1String("PM"))
            m_out += InCaseOf(written, pm ? QStringLiteral("PM") : QStringLiteral("AM"));
        else if (name == QLatin1String("FF"))
            return WriteFraction(next);
        // "FM" (fill mode) changes no text written here.
        return 0;
    }

    // "FF" with an optional precision digit: zeros, six without one.
    qsizetype WriteFraction(qsizetype next)
    {
        // At the end of the mask the next character is a null QChar, which fails the digit test.
        const QChar digit = next < m_mask.size() ? m_mask.at(next) : QChar();
        const bool hasPrecision = digit >= QLatin1Char('1') && digit <= QLatin1Char('9');
        // Only the digits 1 to 9 count as a precision: "FF3" writes "000", a plain "FF" writes
        // "000000".
        m_out += QString(hasPrecision ? digit.unicode() - '0' : 6, QLatin1Char('0'));
        // The precision digit counts as one more character used, so WriteAt steps over it.
        return hasPrecision ? 1 : 0;
    }

    // A reference, so the caller's mask must stay alive for as long as the writer runs.
    const QString &m_mask;
    QDate m_date;
    QTime m_time;
    bool m_twelveHour;
    QString m_out;
};

} // namespace

QString Format(const QString &mask, const QDateTime &moment)
{
    return TWriter(mask, moment).Write();
}

} // namespace OracleDateText
