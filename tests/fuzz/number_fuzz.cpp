// Number texts: a normalised number has the same value as the text, or the
// text is refused; exponent texts are never read as hexadecimal.
#include "FuzzSupport.h"
#include "app/AppException.h"
#include "formats/NumberFormatParser.h"
#include "formats/NumberTextReader.h"

#include <QLocale>
#include <QRegularExpression>

#include <algorithm>
#include <cmath>

namespace {

QString DigitsOf(const QString &text)
{
    QString digits;
    for (QChar c : text)
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            digits += c;
    return digits;
}

// "-1234.5E3": the plain number text the parser promises.
bool IsPlainNumber(const QString &text)
{
    static const QRegularExpression plain(QStringLiteral("^-?[0-9]*(\\.[0-9]*)?([eE][+-]?[0-9]+)?$"));
    return !DigitsOf(text).isEmpty() && plain.match(text).hasMatch();
}

// A text that is already a plain decimal must come back as itself.
bool IsPlainDecimalInput(const QString &text)
{
    static const QRegularExpression plain(QStringLiteral("^\\s*(-?[0-9]+(\\.[0-9]+)?)\\s*$"));
    return plain.match(text).hasMatch();
}

// The values the text has as a number of the C locale ("1,234.5") and of a
// comma-decimal locale ("1.234,5"), sign and currency sign aside: the
// parser's result must be one of them whenever there is one.
QList<double> LocaleReadings(const QString &text)
{
    QString core = text.trimmed();
    if (core.size() >= 2 && (core.front() == QLatin1Char('\'') || core.front() == QLatin1Char('"')) && core.back() == core.front())
        core = core.mid(1, core.size() - 2).trimmed();
    bool negative = false;
    if (core.endsWith(QLatin1Char('-'))) {
        core.chop(1);
        negative = true;
    } else if (core.startsWith(QLatin1Char('-'))) {
        core.remove(0, 1);
        negative = true;
    }
    if (core.startsWith(QLatin1Char('$')))
        core.remove(0, 1);
    if (core.isEmpty() || !core.front().isDigit())
        return {};
    QList<double> readings;
    for (const QLocale &locale : {QLocale::c(), QLocale(QLocale::German)}) {
        bool ok = false;
        const double value = locale.toDouble(core, &ok);
        if (ok && std::isfinite(value))
            readings << (negative ? -value : value);
    }
    return readings;
}

bool Near(double a, double b)
{
    return std::fabs(a - b) <= 1e-9 * std::max(1.0, std::fabs(b));
}

void CheckFormat(const TNumberFormatParser &parser, const QString &text, TNumberFormat format)
{
    QString result;
    try {
        result = parser.NormalizeNumber(text, format, QStringLiteral("DB"));
    } catch (const AppException &e) {
        FUZZ_CHECK(e.message().contains(QLatin1String("not a valid")), e.message());
        return;
    }
    if (!IsPlainNumber(result))
        return; // no number: the caller's own conversion refuses it
    // Grouping marks, signs and quotes may go; no digit may come or go, and
    // the sign must be the text's.
    FUZZ_CHECK(DigitsOf(result) == DigitsOf(text), text + QStringLiteral(" -> ") + result);
    const bool negative = text.count(QLatin1Char('-')) == 1 && !text.contains(QRegularExpression(QStringLiteral("[eE]-")));
    if (!text.contains(QRegularExpression(QStringLiteral("[eE][+-]"))))
        FUZZ_CHECK(result.startsWith(QLatin1Char('-')) == negative, text + QStringLiteral(" -> ") + result);
    const QList<double> readings = LocaleReadings(text);
    bool ok = false;
    const double value = QLocale::c().toDouble(result, &ok);
    if (!readings.isEmpty() && ok && std::isfinite(value))
        FUZZ_CHECK(std::any_of(readings.cbegin(), readings.cend(), [&](double reading) { return Near(value, reading); }),
                   text + QStringLiteral(" -> ") + result);
    if (IsPlainDecimalInput(text) && format == nfNormal)
        FUZZ_CHECK(result == text.trimmed(), text + QStringLiteral(" -> ") + result);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString text = QString::fromUtf8(FuzzSupport::Bytes(data, size));
    for (QChar separator : {QLatin1Char('.'), QLatin1Char(',')}) {
        const TNumberFormatParser parser{separator};
        const TNumberFormat detected = parser.DetectNumberFormat(text);
        if (TNumberTextReader::IsDecimalWithExponent(text))
            FUZZ_CHECK(detected != nfHex, text);
        // The number forms; hexadecimal, boolean and wrapped values are read
        // by rules of their own.
        for (TNumberFormat format : {nfNormal, nfNethedland, nfDollar})
            CheckFormat(parser, text, format);
        try {
            parser.NormalizeNumber(text, detected, QStringLiteral("SQL"));
        } catch (const AppException &) {
        }
    }
    return 0;
}
