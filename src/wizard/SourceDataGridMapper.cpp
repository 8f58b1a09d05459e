/*
 * Rebuilds the sample-row grid from the source options. Field names become column headers and rows
 * are numbered from 1. Cells are read-only, and column widths grow to fit their text up to a cap.
 */
#include "wizard/SourceDataGridMapper.h"

#include "session/SourceOptions.h"

#include <QFontInfo>
#include <QHeaderView>
#include <QTableWidget>

void TSourceDataGridMapper::FillGrid()
{
    // Does nothing until both the grid and the options are set, so it can be called before either
    // is bound.
    if (!Grid || !Options)
        return;
    const QStringList &names = Options->ColumnNames;
    const auto &rows = Options->SampleRows;
    // The font's pixel size serves as the width of one character, so every width here is a
    // character count times this value.
    const int charWidth = QFontInfo(Grid->font()).pixelSize();
    Grid->clear();
    Grid->setColumnCount(static_cast<int>(names.size()));
    Grid->setRowCount(static_cast<int>(rows.size()));
    Grid->setHorizontalHeaderLabels(names);
    QStringList numbers;
    for (int r = 1; r <= rows.size(); ++r)
        numbers << QString::number(r);
    Grid->setVerticalHeaderLabels(numbers);
    for (int c = 0; c < names.size(); ++c) {
        // Each named column starts as wide as its header, e.g. a 4-letter name at 12 px gives 48
        // px. A column with an empty name keeps the width it already has.
        if (!names.at(c).isEmpty())
            Grid->setColumnWidth(c, charWidth * static_cast<int>(names.at(c).size()));
    }
    for (int r = 0; r < rows.size(); ++r) {
        const QStringList &row = rows.at(r);
        for (int c = 0; c < names.size(); ++c) {
            // A row with fewer values than there are field names gets empty cells past its end,
            // because value() returns a default QString there.
            const QString value = row.value(c);
            auto *item = new QTableWidgetItem(value);
            item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
            Grid->setItem(r, c, item);
            const int width = Grid->columnWidth(c);
            const int wanted = charWidth * static_cast<int>(value.size());
            // Widths only grow, and never past MaxColumnWidth (200). At 12 px a 30-letter value
            // wants 360, so its column becomes 200. A column already wider than 200 is cut back to
            // 200.
            if (width <= MaxColumnWidth && wanted > width)
                Grid->setColumnWidth(c, qMin(wanted, MaxColumnWidth));
            else if (width > MaxColumnWidth)
                Grid->setColumnWidth(c, MaxColumnWidth);
        }
    }
}
