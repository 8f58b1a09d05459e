/*
 * Looks up the item list's controls on a page by object name. The two buttons must exist; the grid
 * and the filter may be absent.
 */
#include "wizard/SourceItemsUIPackage.h"

#include <QAbstractButton>
#include <QLineEdit>
#include <QTableWidget>

void TSourceItemsUIPackage::BindControls(QWidget *page)
{
    grdItems = FindOptional<QTableWidget>(page, QStringLiteral("grdTableList"));
    // A page listing collections names its grid grdCollectionList, and that name is tried only
    // when grdTableList is absent.
    if (!grdItems)
        grdItems = FindOptional<QTableWidget>(page, QStringLiteral("grdCollectionList"));
    btnSelectAll = FindRequired<QAbstractButton>(page, QStringLiteral("btnSelectAll"));
    btnSelectNone = FindRequired<QAbstractButton>(page, QStringLiteral("btnSelectNone"));
    edtFilter = FindOptional<QLineEdit>(page, QStringLiteral("edtFilter"));
}
