/*
 * Quotes and measures the text of values kept in files without holding any of them whole. Leading
 * white space is counted by walking the value's pieces forward, and trailing white space by
 * reading it backwards in fixed chunks. TrimmedHead and TrimmedLength combine the two counts.
 * ReadRow splits the reader's current row into plain texts and file-kept values.
 */
#include "engine/LargeValueText.h"

#include "db/access/DbLargeValue.h"
#include "engine/DataReader.h"

#include <algorithm>

namespace {

// Chunk size for the backward scan in TrailingSpaces.
constexpr qint64 ScanChars = 64 * 1024;

QString WithEllipsis(const QString &head, qint64 length, int maxChars)
{
    return length > maxChars ? head + QStringLiteral("...") : head;
}

} // namespace

QString TLargeValueText::Head(const TDbLargeValue &value, int maxChars)
{
    return WithEllipsis(value.textAt(0, maxChars), value.textLength(), maxChars);
}

QString TLargeValueText::TrimmedHead(const TDbLargeValue &value, int maxChars)
{
    const qint64 length = TrimmedLength(value);
    return WithEllipsis(value.textAt(LeadingSpaces(value), std::min<qint64>(length, maxChars)), length, maxChars);
}

qint64 TLargeValueText::TrimmedLength(const TDbLargeValue &value)
{
    const qint64 leading = LeadingSpaces(value);
    // An all-blank text returns 0 here, since trailing spaces would count the same characters
    // again: length 5 gives 5 - 5 - 5 = -5.
    if (leading == value.textLength())
        return 0;
    return value.textLength() - leading - TrailingSpaces(value);
}

qint64 TLargeValueText::LeadingSpaces(const TDbLargeValue &value)
{
    qint64 spaces = 0;
    // The lambda answers false at the first non-space character, ending the count there.
    value.textPieces([&](const QString &piece) {
        for (const QChar c : piece) {
            if (!c.isSpace())
                return false;
            ++spaces;
        }
        return true;
    });
    return spaces;
}

qint64 TLargeValueText::TrailingSpaces(const TDbLargeValue &value)
{
    qint64 spaces = 0;
    // With length 100000 this reads 34464..100000 first, then 0..34464.
    for (qint64 end = value.textLength(); end > 0;) {
        const qint64 from = std::max<qint64>(0, end - ScanChars);
        const QString piece = value.textAt(from, end - from);
        for (qsizetype i = piece.size() - 1; i >= 0; --i) {
            if (!piece.at(i).isSpace())
                return spaces;
            ++spaces;
        }
        end = from;
    }
    return spaces;
}

void TLargeValueText::ReadRow(TDataReader &reader, int columns, QStringList &texts, TLargeValues &largeValues)
{
    texts.clear();
    largeValues.clear();
    texts.reserve(columns);
    for (int i = 0; i < columns; ++i) {
        std::shared_ptr<const TDbLargeValue> large = reader.GetLargeValue(i);
        if (!large) {
            texts << reader.GetValue(i);
            continue;
        }
        texts << QString();
        // largeValues gets sized only when a row holds a file-kept value; otherwise it stays
        // empty.
        largeValues.resize(columns);
        largeValues[i] = std::move(large);
    }
}
