/*
 * Binds both part bundles to the same page, schema first, then table.
 */
#include "wizard/TableSourceUIPackage.h"

void TTableSourceUIPackage::BindControls(QWidget *page)
{
    SourceSchemaUIPackage.BindControls(page);
    SourceTableUIPackage.BindControls(page);
}
