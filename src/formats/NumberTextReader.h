#pragma once

#include <QChar>
#include <QString>

#include <optional>

// Reads a number text written with any mix of grouping marks, decimal mark,
// sign (leading or trailing), currency sign and exponent, and writes the same
// value as a plain number text: an optional "-", the digits, an optional
// decimal mark and an optional exponent ("-1.234,5" -> "-1234.5").
//
// A text that cannot be a number at all (letters, blanks inside) is not this
// reader's business: Read answers nothing and the caller's own conversion
// reports it. A number text whose value cannot be told for sure (two decimal
// marks, point groups that are not three digits) raises, so that a value is
// never changed silently.
class TNumberTextReader
{
public:
    struct TReading
    {
        // "1,234": a single comma followed by exactly three digits.
        bool ThreeDigitCommaIsDecimal = false;
        // "1.234": a single point followed by exactly three digits.
        bool ThreeDigitPointIsGrouping = false;
    };

    explicit TNumberTextReader(TReading reading) : m_reading(reading) {}

    // The plain text with decimalMark as its decimal mark, or nothing when
    // the text is not a number text; raises AppException when its value is
    // ambiguous.
    std::optional<QString> Read(const QString &text, QChar decimalMark = QLatin1Char('.')) const;

    // True for a text of decimal digits with an exponent ("1E5", "2e-3"):
    // such a text must never be taken for hexadecimal.
    static bool IsDecimalWithExponent(const QString &text);

private:
    struct TParts
    {
        bool Negative = false;
        QString Mantissa;
        QString Exponent;
    };

    static std::optional<TParts> Split(const QString &text);
    QString ReadMantissa(const QString &text, const QString &mantissa, QChar decimalMark) const;

    TReading m_reading;
};
