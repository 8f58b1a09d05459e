#pragma once

#include "engine/BatchOutputer.h"

class IBatchItemGrid;

// Writes the result of each item into its row of a grid of items.
class TGridBatchOutputer : public TBatchOutputer
{
public:
    static constexpr quint32 FailedColour = 0xFF0000;
    static constexpr quint32 PartlyColour = 0x800080;
    static constexpr quint32 SuccessColour = 0x008000;
    static constexpr quint32 OtherColour = 0x808000;

    // The grid is not owned.
    void Bind(IBatchItemGrid *grid);
    IBatchItemGrid *Grid() const { return m_grid; }
    // -1 until an item was found.
    int CurrentRow() const { return m_currentRow; }

    // The current row is the first whose name is the name exactly, else the
    // first whose name matches without regard to case; when neither is
    // found the current row stays as it was.
    void BeginItem(const QString &sourceItemName) override;
    void SetItemStatus(const QString &status) override;
    void SetItemRows(qint64 rows) override;
    // A list-type destination column gets the name as a choice when it lacks it.
    void SetDestItem(const QString &name) override;
    // Empties the status and rows cells of every row.
    void ResetItems() override;
    void SetItemCount(qint64) override {}
    void FinishAll(qint64) override {}
    void ShowMessage(const QString &) override {}

    // The colour a status cell is drawn in.
    static quint32 StatusColour(const QString &status);

private:
    bool HasCurrentRow() const;

    IBatchItemGrid *m_grid = nullptr;
    int m_currentRow = -1;
};
