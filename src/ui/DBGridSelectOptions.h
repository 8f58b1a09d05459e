#pragma once

class QTableView;

// What the user last selected in a result grid with the mouse; the grid's
// Copy works from it. The row is kept for reference only: row and cell
// copies take the current record.
class TDBGridSelectOptions
{
public:
    enum TMode { smNone = 0, smColumn = 1, smRow = 2, smCell = 3, smAll = 4 };

    explicit TDBGridSelectOptions(QTableView *grid) : Grid(grid) {}

    QTableView *Grid;
    int Mode = smNone;
    int Column = -1;
    int Row = -1;
};
