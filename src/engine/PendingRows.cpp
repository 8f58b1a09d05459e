/*
 * Copies every pending row's position and values back to back into one character buffer. Each text
 * also gets a length, and each row records the index of its first length and its value count.
 * Reject walks the lengths in the same order to rebuild each row's strings and attaches file-held
 * values by row index. Confirm and Reject both empty the store.
 */
#include "engine/PendingRows.h"

#include <algorithm>

void TPendingRows::Add(const QString &position, const QStringList &values, const TLargeValues &largeValues)
{
    // FirstText is the index of this row's position length; the lengths of its values follow
    // directly after it.
    m_rows.push_back(TRow{m_lengths.size(), values.size()});
    // A null string stores NullText as its length but adds no characters, since its size is 0.
    m_lengths.push_back(LengthOf(position));
    qsizetype valueChars = 0;
    for (const QString &value : values) {
        m_lengths.push_back(LengthOf(value));
        valueChars += value.size();
    }
    // HeldChars counts only value characters, not the position text.
    m_heldChars += valueChars;
    // One resize a row, then each text copied in place.
    const qsizetype start = m_chars.size();
    const qsizetype end = start + position.size() + valueChars;
    // Reserving at least double the capacity keeps rows from reallocating the buffer one by one.
    // For example, with capacity 100 and a row ending at 120, room for 200 is made.
    if (m_chars.capacity() < end)
        m_chars.reserve(std::max(2 * m_chars.capacity(), end));
    m_chars.resize(end);
    QChar *out = std::copy_n(position.constData(), position.size(), m_chars.data() + start);
    for (const QString &value : values)
        out = std::copy_n(value.constData(), value.size(), out);
    if (!largeValues.isEmpty())
        m_largeValues.emplace_back(Count() - 1, largeValues);
}

void TPendingRows::Confirm()
{
    Clear();
}

TRejectedRows TPendingRows::Reject(const QString &message)
{
    TRejectedRows rejected;
    rejected.reserve(Count());
    // One offset runs through all rows because the texts were stored in exactly the order TextAt
    // reads them.
    qsizetype offset = 0;
    for (const TRow &row : m_rows) {
        TRejectedRow rejectedRow;
        rejectedRow.Position = TextAt(row.FirstText, offset);
        rejectedRow.Message = message;
        rejectedRow.Values.reserve(row.ValueCount);
        for (qsizetype i = 1; i <= row.ValueCount; ++i)
            rejectedRow.Values.append(TextAt(row.FirstText + static_cast<std::size_t>(i), offset));
        rejected.append(std::move(rejectedRow));
    }
    for (auto &[row, largeValues] : m_largeValues)
        rejected[row].LargeValues = std::move(largeValues);
    Clear();
    return rejected;
}

// The texts are read in the order they were added; offset is where the
// next one starts.
QString TPendingRows::TextAt(std::size_t text, qsizetype &offset) const
{
    const qsizetype length = m_lengths[text];
    if (length == NullText)
        return QString();
    // An empty text is kept apart from a null one, so a NULL value and an empty value stay
    // distinct in the rejected row.
    if (length == 0)
        return QLatin1String("");
    const QString value(m_chars.constData() + offset, length);
    offset += length;
    return value;
}

void TPendingRows::Clear()
{
    // A buffer of up to KeptCapacity characters is kept for the next rows. A larger one is
    // released, so one big commit interval does not go on holding its memory.
    if (m_chars.capacity() > KeptCapacity)
        m_chars = QString();
    else
        m_chars.resize(0);
    m_lengths.clear();
    m_rows.clear();
    m_largeValues.clear();
    m_heldChars = 0;
}
