#pragma once

#include <QString>
#include <QStringList>

// A grid with one row per item of a run, as TGridBatchOutputer sees it: the
// window binds the grid's name, destination, status and rows columns and
// implements this over them. Rows are counted from 0; colours are 0xRRGGBB.
class IBatchItemGrid
{
public:
    virtual ~IBatchItemGrid() = default;

    virtual int RowCount() const = 0;
    // The text of the name cell.
    virtual QString NameAt(int row) const = 0;
    // The status cell's text, drawn in the colour given.
    virtual void SetStatusCell(int row, const QString &status, quint32 rgb) = 0;
    // The row count as text; empty when cleared.
    virtual void SetRowsCell(int row, const QString &rows) = 0;
    virtual void SetDestCell(int row, const QString &name) = 0;

    // Whether the destination column picks its value from a list.
    virtual bool DestIsList() const = 0;
    virtual QStringList DestChoices() const = 0;
    virtual void AddDestChoice(const QString &name) = 0;
};
