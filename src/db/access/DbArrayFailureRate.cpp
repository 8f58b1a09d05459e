/*
 * Keeps a decaying count of rows sent and rows refused, and turns their ratio into the next array
 * size and the choice to send rows alone.
 */
#include "db/access/DbArrayFailureRate.h"

#include <algorithm>

void TDbArrayFailureRate::note(int rows, int failedRows)
{
    m_rows += std::max(0, rows);
    m_failedRows += std::max(0, failedRows);
    if (m_rows > Horizon) {
        m_rows /= 2;
        m_failedRows /= 2;
    }
}

int TDbArrayFailureRate::arrayRows(int largest) const
{
    if (m_failedRows <= 0 || largest <= MinArrayRows)
        return largest;
    // With 1000 rows and 10 failed, wanted is 0.35 * 1000 / 10 = 35, so rows doubles from 4 to 32.
    const double wanted = BadRowsPerArray * m_rows / m_failedRows;
    if (wanted >= largest)
        return largest;
    int rows = MinArrayRows;
    while (rows * 2 <= wanted)
        rows *= 2;
    return rows;
}

bool TDbArrayFailureRate::rowsAloneCheaper() const
{
    return m_rows > 0 && m_failedRows >= RowsAloneShare * m_rows;
}

void TDbArrayFailureRate::reset()
{
    m_rows = 0;
    m_failedRows = 0;
}
