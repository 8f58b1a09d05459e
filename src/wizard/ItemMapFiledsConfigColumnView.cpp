/*
 * Turns a click on a row's fields cell into OnFieldsClicked(row). The click is skipped while view
 * events are disabled, and exceptions go to the error report. ReportRow selects the row before
 * reporting.
 */
#include "wizard/ItemMapFiledsConfigColumnView.h"

#include "wizard/ItemMapUIPackage.h"

#include <QTableWidget>

TItemMapFiledsConfigColumnView::TItemMapFiledsConfigColumnView(TItemMapUIPackage &package) : m_grid(package.grdTables)
{
    QTableWidget *grid = package.grdTables;
    QObject::connect(grid, &QTableWidget::cellClicked, &m_receiver, [this](int row, int column) {
        if (column == TItemMapGrid::FieldsColumn && !EventsDisabled() && OnFieldsClicked)
            TItemMapGrid::RunReportingErrors([&] { OnFieldsClicked(row); });
    });
}

void TItemMapFiledsConfigColumnView::ReportRow(int row, const QString &message)
{
    m_grid.SelectRow(row);
    ReportInvalid(m_grid.Widget(), message);
}
