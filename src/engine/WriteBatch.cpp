/*
 * Gathers rows a writer sends together: each row's parameter values become one array row, with its
 * source position, texts and date log kept beside it. Rejected rows note how many rows came before
 * them, so they are reported in order.
 */
#include "engine/WriteBatch.h"

#include "db/access/DbParams.h"

void TWriteBatch::Start(int paramCount)
{
    m_values = TDbParamArray(paramCount, 0);
    m_rows.clear();
    m_rejected.clear();
    m_heldChars = 0;
}

void TWriteBatch::Add(const TDbParams &params, const QString &position, const QStringList &texts, const QString &dateLog)
{
    const int row = Count();
    // The array grows one row at a time; each value is copied from the current parameters.
    m_values.resize(row + 1);
    for (int p = 0; p < m_values.paramCount(); ++p)
        m_values.set(row, p, params[p].value());
    m_rows.push_back(TRow{position, texts, dateLog});
    for (const QString &text : texts)
        m_heldChars += text.size();
}

void TWriteBatch::AddRejected(const TRejectedRow &row)
{
    // The current count marks where the rejected row falls among the batch rows.
    m_rejected.emplace_back(Count(), row);
}

void TWriteBatch::Clear()
{
    m_values.resize(0);
    m_rows.clear();
    m_rejected.clear();
    m_heldChars = 0;
}
