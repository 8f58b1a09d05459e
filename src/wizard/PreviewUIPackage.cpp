/*
 * Keeps the page's table widget named grdPreview in the package's one field.
 */
#include "wizard/PreviewUIPackage.h"

#include <QTableWidget>

void TPreviewUIPackage::BindControls(QWidget *page)
{
    grdPreview = FindRequired<QTableWidget>(page, QStringLiteral("grdPreview"));
}
