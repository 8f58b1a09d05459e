/*
 * Gives every reader a position text built without temporary strings, a description joining class
 * name and source description, and an OpenFirst that does a plain Open.
 */
#include "engine/DataReader.h"

#include <algorithm>
#include <iterator>

// Built once per row: digits written in place, one allocation.
QString TDataReader::GetPositionText() const
{
    static constexpr QLatin1StringView Prefix(" Row ");
    const qint64 row = GetRowNumber();
    // Negating in unsigned arithmetic keeps the most negative qint64 from overflowing.
    quint64 magnitude = row < 0 ? 0 - static_cast<quint64>(row) : static_cast<quint64>(row);
    // 20 places hold any quint64 magnitude, the largest having 20 digits.
    char16_t digits[20];
    char16_t *first = std::end(digits);
    do {
        *--first = static_cast<char16_t>(u'0' + magnitude % 10);
        magnitude /= 10;
    } while (magnitude != 0);
    const qsizetype digitCount = std::end(digits) - first;
    // E.g. row -42 gives 5 prefix characters, 1 sign and 2 digits: the 8 characters " Row -42".
    QString text(Prefix.size() + (row < 0 ? 1 : 0) + digitCount, Qt::Uninitialized);
    QChar *out = text.data();
    for (const char c : Prefix)
        *out++ = QLatin1Char(c);
    if (row < 0)
        *out++ = QLatin1Char('-');
    std::copy(first, std::end(digits), out);
    return text;
}

QString TDataReader::GetDescription() const
{
    return QStringLiteral("DataReader class ") + ClassName() + QStringLiteral("\r\n Desc: ") + GetSourceDescription();
}

// The default ignores the row count and opens the source as Open does.
void TDataReader::OpenFirst(int)
{
    Open();
}
