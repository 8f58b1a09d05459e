#pragma once

// Where the batch output finds an item's cells in the grid of the item map:
// the positions of the source item, destination item, result and rows
// columns. -1 until the item map's controller has set them.
struct TItemMapColumnConfig
{
    int SourceItemColumn = -1;
    int DestItemColumn = -1;
    int ResultColumn = -1;
    int RowsColumn = -1;
};
