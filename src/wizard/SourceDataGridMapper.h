#pragma once

class QTableWidget;
class TSourceOptions;

// Shows the field names and sample rows of the source options in a grid:
// the field names as column headers, the rows numbered from 1.
class TSourceDataGridMapper
{
public:
    QTableWidget *Grid = nullptr;
    TSourceOptions *Options = nullptr;

    void FillGrid();

private:
    static constexpr int MaxColumnWidth = 200;
};
