/*
 * Looks up the target-table controls of a destination page by object name and stores them in the
 * package. Most go through FindRequired, but the show-data and show-count buttons go through
 * FindOptional, so code using the package must allow for those two being null.
 */
#include "wizard/TableDestUIPackage.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLabel>

void TTableDestUIPackage::BindControls(QWidget *page)
{
    lblDestSchema = FindRequired<QLabel>(page, QStringLiteral("lblDestSchema"));
    cbbDestSchema = FindRequired<QComboBox>(page, QStringLiteral("cbbDestSchema"));
    cbbDestTable = FindRequired<QComboBox>(page, QStringLiteral("cbbDestTable"));
    btnNewTable = FindRequired<QAbstractButton>(page, QStringLiteral("btnNewTable"));
    btnRefreshTables = FindRequired<QAbstractButton>(page, QStringLiteral("btnRefreshTables"));
    btnShowTableData = FindOptional<QAbstractButton>(page, QStringLiteral("btnShowTableData"));
    btnShowTableCount = FindOptional<QAbstractButton>(page, QStringLiteral("btnShowTableCount"));
    cbbLoadType = FindRequired<QComboBox>(page, QStringLiteral("cbbLoadType"));
    lblUpdateKey = FindRequired<QLabel>(page, QStringLiteral("lblUpdateKey"));
    cbbUpdateKey = FindRequired<QComboBox>(page, QStringLiteral("cbbUpdateKey"));
}
