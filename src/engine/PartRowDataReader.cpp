/*
 * Limits an inner reader to a window of rows.
 */
#include "engine/PartRowDataReader.h"

#include <algorithm>

bool TPartRowDataReader::HasNext()
{
    return GetRowNumber() <= m_loadRows && Inner()->HasNext();
}

qint64 TPartRowDataReader::GetRecordCount() const
{
    const qint64 innerCount = Inner()->GetRecordCount();
    if (innerCount < 0)
        return -1;
    // For start row 5, load rows 10 and inner count 12 this gives min(10, 12+1-5) = 8. With start
    // row 20 it gives 0.
    return std::max<qint64>(0, std::min(m_loadRows, innerCount + 1 - m_startRow));
}
