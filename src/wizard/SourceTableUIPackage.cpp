/*
 * Finds the table part's label and list on a page by object name, and both are required. The
 * show-data button may be absent.
 */
#include "wizard/SourceTableUIPackage.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLabel>

void TSourceTableUIPackage::BindControls(QWidget *page)
{
    lblSourceTable = FindRequired<QLabel>(page, QStringLiteral("lblSourceTable"));
    cbbSourceTable = FindRequired<QComboBox>(page, QStringLiteral("cbbSourceTable"));
    btnShowSourceTableData = FindOptional<QAbstractButton>(page, QStringLiteral("btnShowSourceTableData"));
}
