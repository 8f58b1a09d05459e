#pragma once

#include "engine/FilterDataReader.h"

// Exposes a window of the inner reader's rows: LoadRows rows from the inner
// row StartRow on. Row numbers are counted from the window's first row.
class TPartRowDataReader : public TFilterDataReader
{
public:
    TPartRowDataReader(TDataReader *inner, qint64 startRow, qint64 loadRows)
        : TFilterDataReader(inner), m_startRow(startRow), m_loadRows(loadRows)
    {
    }

    qint64 StartRow() const { return m_startRow; }
    qint64 LoadRows() const { return m_loadRows; }

    qint64 GetRowNumber() const override { return Inner()->GetRowNumber() - m_startRow + 1; }
    void GotoIndex(qint64 index) override { Inner()->GotoIndex(index + m_startRow - 1); }
    // Also false past the window's last row, so the window holds whatever
    // the inner reader's count says.
    bool HasNext() override;
    // min(LoadRows, inner count + 1 - StartRow), not below 0; -1 when the
    // inner count is unknown.
    qint64 GetRecordCount() const override;
    // The window itself ends the rows.
    bool IgnoresRowCount() const override { return true; }

private:
    qint64 m_startRow;
    qint64 m_loadRows;
};
