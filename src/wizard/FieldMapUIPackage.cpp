/*
 * Binds the page's field-map widgets by object name: the map-columns check box through
 * FindOptional, the grid and both selection buttons through FindRequired.
 */
#include "wizard/FieldMapUIPackage.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QTableWidget>

void TFieldMapUIPackage::BindControls(QWidget *page)
{
    cbMapColumns = FindOptional<QCheckBox>(page, QStringLiteral("cbMapColumns"));
    grdFields = FindRequired<QTableWidget>(page, QStringLiteral("grdFields"));
    btnSelectAll = FindRequired<QAbstractButton>(page, QStringLiteral("btnSelectAll"));
    btnSelectNone = FindRequired<QAbstractButton>(page, QStringLiteral("btnSelectNone"));
}
