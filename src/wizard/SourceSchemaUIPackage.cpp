/*
 * Finds the schema part's label, list and check box on a page by object name, and all three are
 * required.
 */
#include "wizard/SourceSchemaUIPackage.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>

void TSourceSchemaUIPackage::BindControls(QWidget *page)
{
    lblSourceSchema = FindRequired<QLabel>(page, QStringLiteral("lblSourceSchema"));
    cbbSourceSchema = FindRequired<QComboBox>(page, QStringLiteral("cbbSourceSchema"));
    chkShowViews = FindRequired<QCheckBox>(page, QStringLiteral("chkShowViews"));
}
