/*
 * Looks up the page's grid and its select-all and select-none buttons by object name.
 */
#include "wizard/ItemMapUIPackage.h"

#include <QAbstractButton>
#include <QTableWidget>

void TItemMapUIPackage::BindControls(QWidget *page)
{
    grdTables = FindRequired<QTableWidget>(page, QStringLiteral("grdTables"));
    btnSelectAll = FindRequired<QAbstractButton>(page, QStringLiteral("btnSelectAll"));
    btnSelectNone = FindRequired<QAbstractButton>(page, QStringLiteral("btnSelectNone"));
}
