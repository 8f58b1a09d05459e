/*
 * Builds the two run pages. The single-item page adds nothing to TConvertDlg. The set page inserts
 * a batch progress block and a results grid into the inherited output layout. Both additions go in
 * at fixed indices, so they depend on what that layout already holds.
 */
#include "wizard/pages/OutputDlg.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QProgressBar>
#include <QTableWidget>
#include <QVBoxLayout>

TOutputDlg::TOutputDlg(QWidget *parent) : TConvertDlg(QStringLiteral("OutputDlg"), parent)
{
}

TOutputAllDlg::TOutputAllDlg(QWidget *parent) : TConvertDlg(QStringLiteral("OutputAllDlg"), parent)
{
    // Order matters: the progress block takes indices 3 to 5 first, so the grid's index 6 lands
    // right below it.
    AddBatchProgress();
    AddItemGrid();
}

void TOutputAllDlg::AddBatchProgress()
{
    QWidget *area = WorkArea();
    auto *notify = new QLabel(area);
    notify->setObjectName(QStringLiteral("lblBatchNotify"));
    auto *progress = new QProgressBar(area);
    progress->setObjectName(QStringLiteral("pbBatch"));
    progress->setTextVisible(false);
    QLabel *percent = NewPercentLabel(QStringLiteral("lblBatchPercent"), area);
    auto *message = new QLabel(area);
    message->setObjectName(QStringLiteral("lblBatchMessage"));
    message->setWordWrap(true);
    auto *row = new QHBoxLayout();
    row->addWidget(progress, 1);
    row->addWidget(percent);
    // Below the current item's progress: the progress over all items.
    OutputLayout()->insertWidget(3, notify);
    OutputLayout()->insertLayout(4, row);
    OutputLayout()->insertWidget(5, message);
}

void TOutputAllDlg::AddItemGrid()
{
    QWidget *area = WorkArea();
    auto *grid = new QTableWidget(0, 4, area);
    grid->setObjectName(QStringLiteral("grdItems"));
    grid->setHorizontalHeaderLabels({tr("Source"), tr("Destination"), tr("Status"), tr("Rows")});
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->verticalHeader()->hide();
    grid->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    // A minimum of six text lines keeps the grid readable when space is tight, and stretch factor
    // 1 on insert lets it take spare height.
    grid->setMinimumHeight(grid->fontMetrics().height() * 6);
    // The items' results above the run's messages.
    OutputLayout()->insertWidget(6, grid, 1);
}
