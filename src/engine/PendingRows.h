#pragma once

#include "engine/RejectedRow.h"

// The rows a writer handed to the target that are not final yet (not
// committed), with their source texts, so that rows the target undoes can
// still be reported and copied to the rejected-row file.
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

    qsizetype Count() const { return m_rows.size(); }
    bool IsEmpty() const { return m_rows.isEmpty(); }
    // Characters held, to keep the memory a writer uses bounded.
    qint64 HeldChars() const { return m_heldChars; }

private:
    TRejectedRows m_rows;
    qint64 m_heldChars = 0;
};
