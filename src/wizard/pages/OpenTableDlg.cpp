/*
 * Loads the table source page's designer form into the work area, then fixes the label column's
 * width and the sample grid's row height.
 */
#include "wizard/pages/OpenTableDlg.h"

#include "ui_OpenTableDlg.h"
#include "wizard/pages/PageParts.h"

TOpenTableDlg::TOpenTableDlg(QWidget *parent) : TWizardDlg(QStringLiteral("OpenTableDlg"), parent)
{
    Ui::OpenTableWork form;
    form.setupUi(WorkArea());
    PageParts::KeepLabelColumnWidth(form.layWork, 0);
    PageParts::FitRowHeight(form.grdData);
}
