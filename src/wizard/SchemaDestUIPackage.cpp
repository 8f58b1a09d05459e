/*
 * Binds the many-to-many target page's schema label and combo, its table list and its import-type
 * group by object name. The table list is looked up as optional, and FillTableGrid checks it for
 * null.
 */
#include "wizard/SchemaDestUIPackage.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QTableWidget>

void TSchemaDestUIPackage::BindControls(QWidget *page)
{
    lblDestSchema = FindRequired<QLabel>(page, QStringLiteral("lblDestSchema"));
    cbbDestSchema = FindRequired<QComboBox>(page, QStringLiteral("cbbDestSchema"));
    grdTableList = FindOptional<QTableWidget>(page, QStringLiteral("grdTableList"));
    rgConvertType = FindRequired<QGroupBox>(page, QStringLiteral("rgConvertType"));
}
