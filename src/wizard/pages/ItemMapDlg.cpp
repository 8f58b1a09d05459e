/*
 * Builds the item map page: a table grid from NewItemGrid with Select All and Select None buttons
 * below it. The constructor only builds widgets and layout and connects no signals; the object
 * names "grdTables", "btnSelectAll" and "btnSelectNone" identify the widgets.
 */
#include "wizard/pages/ItemMapDlg.h"

#include "wizard/ItemMapGrid.h"
#include "wizard/pages/PageParts.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

QTableWidget *NewItemGrid(QWidget *parent)
{
    // Starts with no rows; the six header labels below follow the order of the TItemMapGrid column
    // indexes.
    auto *grid = new QTableWidget(0, TItemMapGrid::ColumnCount, parent);
    grid->setObjectName(QStringLiteral("grdTables"));
    grid->setHorizontalHeaderLabels({QObject::tr("Include"), QObject::tr("Source Item"), QObject::tr("Destination Item"),
                                     QObject::tr("Fields"), QObject::tr("Result"), QObject::tr("Rows")});
    grid->verticalHeader()->hide();
    // Cells open no editor when clicked, and a click selects one whole row at a time.
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    QHeaderView *header = grid->horizontalHeader();
    // Source and destination share the spare width, while Include and Fields take only the width
    // of their contents.
    header->setSectionResizeMode(TItemMapGrid::IncludeColumn, QHeaderView::ResizeToContents);
    header->setSectionResizeMode(TItemMapGrid::SourceColumn, QHeaderView::Stretch);
    header->setSectionResizeMode(TItemMapGrid::DestColumn, QHeaderView::Stretch);
    header->setSectionResizeMode(TItemMapGrid::FieldsColumn, QHeaderView::ResizeToContents);
    // Result and Rows start hidden.
    grid->setColumnHidden(TItemMapGrid::ResultColumn, true);
    grid->setColumnHidden(TItemMapGrid::RowsColumn, true);
    PageParts::FitRowHeight(grid);
    // The destination choice needs the height of a drop-down list.
    grid->verticalHeader()->setMinimumSectionSize(0);
    grid->verticalHeader()->setDefaultSectionSize(qMax(grid->verticalHeader()->defaultSectionSize(),
                                                       grid->fontMetrics().height() + 12));
    return grid;
}

} // namespace

TItemMapDlg::TItemMapDlg(QWidget *parent) : TWizardDlg(QStringLiteral("ItemMapDlg"), parent)
{
    QWidget *area = WorkArea();
    QTableWidget *grid = NewItemGrid(area);
    auto *selectAll = new QPushButton(tr("Select All"), area);
    selectAll->setObjectName(QStringLiteral("btnSelectAll"));
    auto *selectNone = new QPushButton(tr("Select None"), area);
    selectNone->setObjectName(QStringLiteral("btnSelectNone"));

    auto *buttons = new QHBoxLayout();
    buttons->addWidget(selectAll);
    buttons->addWidget(selectNone);
    buttons->addStretch(1);
    auto *layout = new QVBoxLayout(area);
    layout->setContentsMargins(0, 0, 0, 0);
    // Stretch 1 gives the grid all the spare height above the buttons.
    layout->addWidget(grid, 1);
    layout->addLayout(buttons);
}
