/*
 * Loads the first source page's designer form into the work area and hides Back, which also keeps
 * it out of the tab chain that TWizardDlg builds.
 */
#include "wizard/pages/SelectSourceDBSchemaDlg.h"

#include "ui_SelectSourceDBSchemaDlg.h"
#include "wizard/pages/PageParts.h"

#include <QHeaderView>

TSelectSourceDBSchemaDlg::TSelectSourceDBSchemaDlg(QWidget *parent)
    : TWizardDlg(QStringLiteral("SelectSourceDBSchemaDlg"), parent)
{
    btnBack->hide();
    Ui::SelectSourceDBSchemaWork form;
    form.setupUi(WorkArea());
    PageParts::KeepLabelColumnWidth(form.layWork, 0);
    // The first column fits its contents and the second takes the remaining width; the form must
    // define at least these two columns.
    form.grdTableList->horizontalHeader()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    form.grdTableList->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
}
