#include "wizard/pages/SelectSourceDBSchemaDlg.h"

#include "wizard/pages/PageParts.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

TSelectSourceDBSchemaDlg::TSelectSourceDBSchemaDlg(QWidget *parent)
    : TWizardDlg(QStringLiteral("SelectSourceDBSchemaDlg"), parent)
{
    btnBack->hide();
    QWidget *area = WorkArea();
    auto *schemas = new QComboBox(area);
    schemas->setObjectName(QStringLiteral("cbbSourceSchema"));
    schemas->setMinimumContentsLength(20);
    auto *showViews = new QCheckBox(tr("Show &Views"), area);
    showViews->setObjectName(QStringLiteral("chkShowViews"));
    auto *filter = new QLineEdit(area);
    filter->setObjectName(QStringLiteral("edtFilter"));
    filter->setPlaceholderText(tr("Type part of a name to show only matching tables"));
    filter->setClearButtonEnabled(true);
    auto *tables = new QTableWidget(0, 2, area);
    tables->setObjectName(QStringLiteral("grdTableList"));
    tables->setHorizontalHeaderLabels({tr("Include"), tr("Table")});
    tables->horizontalHeader()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    tables->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    tables->verticalHeader()->hide();
    tables->setSelectionBehavior(QAbstractItemView::SelectRows);
    tables->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tables->setTabKeyNavigation(false);
    auto *selectAll = new QPushButton(tr("Select &All"), area);
    selectAll->setObjectName(QStringLiteral("btnSelectAll"));
    auto *selectNone = new QPushButton(tr("Select N&one"), area);
    selectNone->setObjectName(QStringLiteral("btnSelectNone"));

    auto *layout = new QGridLayout(area);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(PageParts::NewLabel(QStringLiteral("lblSourceSchema"), tr("&Schema"), schemas, area), 0, 0);
    layout->addWidget(schemas, 0, 1);
    layout->addWidget(showViews, 0, 2);
    layout->addWidget(PageParts::NewLabel(QString(), tr("&Filter"), filter, area), 1, 0);
    layout->addWidget(filter, 1, 1, 1, 2);
    layout->addWidget(tables, 2, 0, 1, 3);
    auto *buttons = new QHBoxLayout();
    buttons->addWidget(selectAll);
    buttons->addWidget(selectNone);
    buttons->addStretch(1);
    layout->addLayout(buttons, 3, 0, 1, 3);
    layout->setColumnStretch(1, 1);
    PageParts::KeepLabelColumnWidth(layout, 0);
    layout->setRowStretch(2, 1);
}
