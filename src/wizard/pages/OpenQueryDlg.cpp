/*
 * Builds the query page: a fixed-width SQL editor with syntax highlighting, a "Show Data" button,
 * a sample note and a sample grid. The constructor connects no signals; "edtSql" and
 * "btnGetFields" name the editor and the button.
 */
#include "wizard/pages/OpenQueryDlg.h"

#include "wizard/pages/PageParts.h"
#include "wizard/pages/SqlHighlighter.h"

#include <QFontDatabase>
#include <QGridLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>

TOpenQueryDlg::TOpenQueryDlg(QWidget *parent) : TWizardDlg(QStringLiteral("OpenQueryDlg"), parent)
{
    QWidget *area = WorkArea();
    auto *sql = new QPlainTextEdit(area);
    sql->setObjectName(QStringLiteral("edtSql"));
    sql->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    // Tab moves the focus instead of typing a tab into the query.
    sql->setTabChangesFocus(true);
    sql->setPlaceholderText(tr("select ... from ..."));
    new TSqlHighlighter(sql->document());
    auto *getFields = new QPushButton(tr("Show &Data"), area);
    getFields->setObjectName(QStringLiteral("btnGetFields"));
    getFields->setToolTip(tr("Run the query and show its first rows"));

    auto *layout = new QGridLayout(area);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(PageParts::NewLabel(QStringLiteral("lblQuery"), tr("&Query"), sql, area), 0, 0, 1, 2);
    layout->addWidget(sql, 1, 0, 1, 2);
    layout->addWidget(PageParts::NewSampleNote(area), 2, 0);
    layout->addWidget(getFields, 2, 1, Qt::AlignRight);
    layout->addWidget(PageParts::NewSampleGrid(area), 3, 0, 1, 2);
    // Rows 1 and 3 share the spare height 2:3, so 500 px spare gives the editor 200 px and the
    // sample grid 300 px.
    layout->setRowStretch(1, 2);
    layout->setRowStretch(3, 3);
}
