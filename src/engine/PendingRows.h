#pragma once

#include "engine/RejectedRow.h"

#include <utility>
#include <vector>

// The rows a writer handed to the target that are not final yet (not
// committed), with their source texts, so that rows the target undoes can
// still be reported and copied to the rejected-row file.
//
// Nearly every row is confirmed and never read again: a row's position and
// texts are copied into one buffer instead of being kept as strings of their
// own, so that the writer reuses its row and the reader's strings go back to
// the allocator at once rather than a whole commit interval later. Reject
// builds the rows again, NULL texts (null strings) apart from empty ones.
class TPendingRows
{
public:
    // Values kept in files are held by their files, not in memory.
    void Add(const QString &position, const QStringList &values, const TLargeValues &largeValues = {});
    // The rows are final.
    void Confirm();
    // Every pending row becomes a rejected row with the message; the list
    // empties.
    TRejectedRows Reject(const QString &message);

    qsizetype Count() const { return static_cast<qsizetype>(m_rows.size()); }
    bool IsEmpty() const { return m_rows.empty(); }
    // Characters of the source texts held, to keep the memory a writer uses bounded.
    qint64 HeldChars() const { return m_heldChars; }

private:
    struct TRow
    {
        std::size_t FirstText = 0; // the position, then the values
        qsizetype ValueCount = 0;
    };

    static constexpr qsizetype NullText = -1;
    static qsizetype LengthOf(const QString &text) { return text.isNull() ? NullText : text.size(); }
    QString TextAt(std::size_t text, qsizetype &offset) const;
    void Clear();

    // Above this many characters the buffer is let go at a commit instead of
    // being kept for the next rows.
    static constexpr qsizetype KeptCapacity = 1024 * 1024;

    QString m_chars;
    // Per text, its length; NullText for a null string.
    std::vector<qsizetype> m_lengths;
    std::vector<TRow> m_rows;
    // By row index; only rows with values kept in files.
    std::vector<std::pair<qsizetype, TLargeValues>> m_largeValues;
    qint64 m_heldChars = 0;
};
