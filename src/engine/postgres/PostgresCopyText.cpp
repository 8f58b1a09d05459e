/*
 * Renders one row of a parameter array as a line in COPY text format, turning each kind of value
 * into the text the server parses for it. Texts and timestamps pass through escaping. Numbers,
 * booleans, NULL markers and hex bytes are written as they are, since their text holds no tab,
 * line break or backslash, apart from the backslashes the code itself writes.
 */
#include "engine/postgres/PostgresCopyText.h"

#include "db/access/DbParamArray.h"
#include "db/access/DbValue.h"

#include <QLocale>
#include <cmath>

namespace {

// Special values take the spellings the server accepts as float input; others take the shortest
// text that reads back as the same double.
QByteArray DoubleText(double value)
{
    if (std::isnan(value))
        return QByteArrayLiteral("NaN");
    if (std::isinf(value))
        return value > 0 ? QByteArrayLiteral("Infinity") : QByteArrayLiteral("-Infinity");
    return QByteArray::number(value, 'g', QLocale::FloatingPointShortest);
}

// The value's field type picks the date, time or timestamp form, with the offset when the stamp
// carries one.
QString TimestampText(const TDbValue &value)
{
    const TDbTimestamp &stamp = value.asTimestamp();
    switch (value.type()) {
    case ftDate:
        return stamp.dateText();
    case ftTime:
        return stamp.timeText();
    default:
        return stamp.hasOffset ? stamp.timestampOffsetText() : stamp.timestampText();
    }
}

} // namespace

// Example: the row (1, NULL, a text "a", tab, "b") becomes 1, tab, \N, tab, a\tb with a literal
// backslash and t, then a line feed.
QByteArray TPostgresCopyText::Line(const TDbParamArray &rows, int row)
{
    QByteArray line;
    for (int param = 0; param < rows.paramCount(); ++param) {
        if (param > 0)
            line += '\t';
        AppendValue(line, rows.value(row, param));
    }
    line += '\n';
    return line;
}

void TPostgresCopyText::AppendValue(QByteArray &line, const TDbValue &value)
{
    switch (value.kind()) {
    case TDbValue::vkNull:
        line += "\\N";
        break;
    case TDbValue::vkText:
        AppendEscaped(line, value.asText().toUtf8());
        break;
    case TDbValue::vkInt32:
        line += QByteArray::number(value.asInt32());
        break;
    case TDbValue::vkInt64:
        line += QByteArray::number(value.asInt64());
        break;
    case TDbValue::vkDouble:
        line += DoubleText(value.asDouble());
        break;
    case TDbValue::vkBool:
        // t and f are boolean input spellings the server accepts.
        line += value.asBool() ? 't' : 'f';
        break;
    case TDbValue::vkTimestamp:
        AppendEscaped(line, TimestampText(value).toUtf8());
        break;
    case TDbValue::vkBytes:
        // The bytea input form \x..., its backslash escaped for COPY.
        line += "\\\\x";
        line += value.asBytes().toHex();
        break;
    }
}

// Works byte by byte on UTF-8; multibyte sequences pass unchanged, since none of their bytes
// equals one of these ASCII characters.
void TPostgresCopyText::AppendEscaped(QByteArray &line, const QByteArray &utf8)
{
    for (const char c : utf8) {
        switch (c) {
        case '\\':
            line += "\\\\";
            break;
        case '\t':
            line += "\\t";
            break;
        case '\n':
            line += "\\n";
            break;
        case '\r':
            line += "\\r";
            break;
        default:
            line += c;
        }
    }
}
