/*
 * Points batch progress at one row of a grid: BeginItem picks the row by the item's name, and the
 * status, rows and destination calls that follow fill cells of that row only. Without a grid, or
 * once the row is out of the grid's range, they do nothing.
 */
#include "engine/GridBatchOutputer.h"

#include "engine/BatchItemGrid.h"

void TGridBatchOutputer::Bind(IBatchItemGrid *grid)
{
    m_grid = grid;
    // A new grid drops the row found in the old one.
    m_currentRow = -1;
}

void TGridBatchOutputer::BeginItem(const QString &sourceItemName)
{
    if (!m_grid)
        return;
    const int rows = m_grid->RowCount();
    for (int row = 0; row < rows; ++row) {
        if (m_grid->NameAt(row) == sourceItemName) {
            m_currentRow = row;
            return;
        }
    }
    // Runs only when no name matched exactly, so an exact match wins over an earlier row that
    // differs only in case.
    for (int row = 0; row < rows; ++row) {
        if (m_grid->NameAt(row).compare(sourceItemName, Qt::CaseInsensitive) == 0) {
            m_currentRow = row;
            return;
        }
    }
}

void TGridBatchOutputer::SetItemStatus(const QString &status)
{
    if (HasCurrentRow())
        m_grid->SetStatusCell(m_currentRow, status, StatusColour(status));
}

void TGridBatchOutputer::SetItemRows(qint64 rows)
{
    if (HasCurrentRow())
        m_grid->SetRowsCell(m_currentRow, QString::number(rows));
}

void TGridBatchOutputer::SetDestItem(const QString &name)
{
    if (!HasCurrentRow())
        return;
    if (m_grid->DestIsList() && !m_grid->DestChoices().contains(name))
        m_grid->AddDestChoice(name);
    m_grid->SetDestCell(m_currentRow, name);
}

void TGridBatchOutputer::ResetItems()
{
    if (!m_grid)
        return;
    const int rows = m_grid->RowCount();
    for (int row = 0; row < rows; ++row) {
        // The current row is kept; emptied status cells take the colour of an unknown status.
        m_grid->SetStatusCell(row, QString(), StatusColour(QString()));
        m_grid->SetRowsCell(row, QString());
    }
}

quint32 TGridBatchOutputer::StatusColour(const QString &status)
{
    // Comparison is exact and with case; any other text gets OtherColour.
    if (status == QLatin1String("Failed"))
        return FailedColour;
    if (status == QLatin1String("Partly"))
        return PartlyColour;
    if (status == QLatin1String("Success"))
        return SuccessColour;
    return OtherColour;
}

bool TGridBatchOutputer::HasCurrentRow() const
{
    // The grid may have lost rows since the item was found.
    return m_grid && m_currentRow >= 0 && m_currentRow < m_grid->RowCount();
}
