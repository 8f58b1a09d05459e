#include "wizard/pages/OpenTableDlg.h"

#include "wizard/pages/PageParts.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QTableWidget>

TOpenTableDlg::TOpenTableDlg(QWidget *parent) : TWizardDlg(QStringLiteral("OpenTableDlg"), parent)
{
    QWidget *area = WorkArea();
    auto *schemas = new QComboBox(area);
    schemas->setObjectName(QStringLiteral("cbbSourceSchema"));
    schemas->setMinimumContentsLength(20);
    auto *showViews = new QCheckBox(tr("Show &Views"), area);
    showViews->setObjectName(QStringLiteral("chkShowViews"));
    auto *tables = new QComboBox(area);
    tables->setObjectName(QStringLiteral("cbbSourceTable"));
    tables->setEditable(true);
    tables->setInsertPolicy(QComboBox::NoInsert);
    tables->setMinimumContentsLength(30);
    tables->setToolTip(tr("Type part of a name to filter the list"));

    auto *layout = new QGridLayout(area);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(PageParts::NewLabel(QStringLiteral("lblSourceSchema"), tr("&Schema"), schemas, area), 0, 0);
    layout->addWidget(schemas, 0, 1);
    layout->addWidget(showViews, 0, 2);
    layout->addWidget(PageParts::NewLabel(QStringLiteral("lblSourceTable"), tr("&Table"), tables, area), 1, 0);
    layout->addWidget(tables, 1, 1, 1, 2);
    layout->addWidget(PageParts::NewSampleNote(area), 2, 0, 1, 3);
    layout->addWidget(PageParts::NewSampleGrid(area), 3, 0, 1, 3);
    layout->setColumnStretch(1, 1);
    PageParts::KeepLabelColumnWidth(layout, 0);
    layout->setRowStretch(3, 1);
}
