#pragma once

#include "formats/NumberFormat.h"

#include <QChar>
#include <QString>
#include <QStringView>

#include <optional>

// Recognises the textual form of a number (comma decimals, booleans,
// hexadecimal codes, dollar amounts, document-store wrappers) and rewrites
// the text into a plain number text for a typed parameter ("DB" mode) or for
// an SQL literal (any other mode, in practice "SQL").
//
// Stateless apart from the decimal separator, which is read once from the
// user's locale so that later changes of the process-wide number settings do
// not change how a running conversion reads its values.
class TNumberFormatParser
{
public:
    TNumberFormatParser();
    explicit TNumberFormatParser(QChar decimalSeparator);

    QChar DecimalSeparator() const { return m_decimalSeparator; }

    TNumberFormat DetectNumberFormat(const QString &text) const;

    // The same value as the text means, or an AppException: for nfHex texts
    // that are not a 64-bit hexadecimal number, and for number texts whose
    // value cannot be told for sure ("1.2.3", "1,2.3.4"). Texts that are no
    // number at all pass through for the caller's conversion to report.
    QString NormalizeNumber(const QString &text, TNumberFormat format, const QString &mode) const;

    static bool IsDatabaseMode(const QString &mode) { return mode == QLatin1String("DB"); }

    // "123", "-12.50": an optional minus, ASCII digits and at most one point
    // with digits on both sides. Such a text is already the plain form the
    // general reader writes, so NormalizeNumber hands it back as it is.
    static bool IsPlainDecimal(QStringView text);
    // The double of a short plain decimal text, correctly rounded as
    // QString::toDouble rounds it; nothing for any other text, and for a
    // value out of the double range.
    static std::optional<double> PlainDecimalValue(QStringView text);

private:
    bool IsNethedland(const QString &text) const;
    QString Rewrite(const QString &text, TNumberFormat format, bool databaseMode) const;
    QString RewriteNethedland(const QString &text, bool databaseMode) const;
    QString ReadNumber(const QString &text, TNumberFormat format) const;
    QString ApplyLocaleSeparator(QString text) const;

    QChar m_decimalSeparator;
};
