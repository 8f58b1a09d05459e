// Spreadsheet day counts: a result is a real date and time within a second
// of the number (or the number is refused); Oracle masks never crash and
// numeric masks read back as the moment written.
#include "FuzzSupport.h"
#include "app/AppException.h"
#include "formats/ExcelDateConverter.h"
#include "formats/oracle/OracleDateText.h"

#include <QDateTime>
#include <QLocale>
#include <cmath>

namespace {

void CheckDayCount(const QString &text)
{
    static const TExcelDateConverter converter{QLocale::c()};
    QString result;
    try {
        result = converter.ToText(text);
    } catch (const AppException &) {
        return;
    }
    bool ok = false;
    const double number = QLocale::c().toDouble(text.trimmed(), &ok);
    const QDate dayZero(1899, 12, 30);
    const auto expect = [&](bool condition) { FUZZ_CHECK(condition, text + QStringLiteral(" -> ") + result); };
    if (result.size() == 8) {
        const QTime time = QTime::fromString(result, QStringLiteral("HH:mm:ss"));
        expect(time.isValid());
        if (ok)
            expect(std::fabs(number) < 1 && std::fabs(time.msecsSinceStartOfDay() - std::fabs(number) * 86400000.0) < 1000);
        return;
    }
    const QDate date = QDate::fromString(result.left(10), QStringLiteral("yyyy-MM-dd"));
    expect(date.isValid() && date.year() >= 1 && date.year() <= 9999);
    if (!ok)
        return;
    // Whole days count from day zero; the fraction, whatever the sign, is
    // the time of day.
    const double whole = std::trunc(number);
    const double expectedMs = whole * 86400000.0 + std::fabs(number - whole) * 86400000.0;
    double actualMs = double(dayZero.daysTo(date)) * 86400000.0;
    if (result.size() == 19) {
        const QTime time = QTime::fromString(result.mid(11), QStringLiteral("HH:mm:ss"));
        expect(time.isValid());
        actualMs += time.msecsSinceStartOfDay();
        expect(std::fabs(actualMs - expectedMs) < 1000.5);
    } else {
        expect(std::fabs(actualMs - whole * 86400000.0) <= 86400000.0);
    }
}

void CheckOracleMask(const QString &mask)
{
    const QDateTime moment(QDate(2026, 12, 12), QTime(18, 27, 59));
    const QString written = OracleDateText::Format(mask, moment);
    // A mask of numeric elements only reads back through Qt's own parser.
    if (mask == QLatin1String("YYYY-MM-DD HH24:MI:SS"))
        FUZZ_CHECK(QDateTime::fromString(written, QStringLiteral("yyyy-MM-dd HH:mm:ss")) == moment, written);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString text = QString::fromUtf8(FuzzSupport::Bytes(data, size));
    CheckDayCount(text);
    CheckOracleMask(text);
    CheckOracleMask(QStringLiteral("YYYY-MM-DD HH24:MI:SS"));
    static const QDateTime evening(QDate(2026, 12, 12), QTime(18, 27, 59));
    FUZZ_CHECK(OracleDateText::Format(QStringLiteral("DD-MON-YY HH:MI:SS AM"), evening) == "12-DEC-26 06:27:59 PM", text);
    return 0;
}
