#include "engine/PendingRows.h"

void TPendingRows::Add(const QString &position, const QStringList &values, const TLargeValues &largeValues)
{
    for (const QString &value : values)
        m_heldChars += value.size();
    TRejectedRow row{position, values, QString(), false};
    row.LargeValues = largeValues;
    m_rows.append(std::move(row));
}

void TPendingRows::Confirm()
{
    m_rows.clear();
    m_heldChars = 0;
}

TRejectedRows TPendingRows::Reject(const QString &message)
{
    TRejectedRows rejected;
    rejected.swap(m_rows);
    for (TRejectedRow &row : rejected)
        row.Message = message;
    m_heldChars = 0;
    return rejected;
}
