/*
 * Lays out the destination schema page in code: a schema combo box, a one-column read-only table
 * list that stretches to fill the page, and a group of import choices below it. The page keeps no
 * pointers to these controls; only their object names identify them.
 */
#include "wizard/pages/SelectDestDBSchemaDlg.h"

#include "wizard/pages/PageParts.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QRadioButton>
#include <QTableWidget>
#include <QVBoxLayout>

TSelectDestDBSchemaDlg::TSelectDestDBSchemaDlg(QWidget *parent) : TWizardDlg(QStringLiteral("SelectDestDBSchemaDlg"), parent)
{
    QWidget *area = WorkArea();
    auto *schema = new QComboBox(area);
    schema->setObjectName(QStringLiteral("cbbDestSchema"));
    auto *tables = new QTableWidget(0, 1, area);
    tables->setObjectName(QStringLiteral("grdTableList"));
    tables->setHorizontalHeaderLabels({tr("Tables in the schema")});
    tables->horizontalHeader()->setStretchLastSection(true);
    tables->verticalHeader()->hide();
    tables->setEditTriggers(QAbstractItemView::NoEditTriggers);
    PageParts::FitRowHeight(tables);

    auto *importType = new QGroupBox(tr("Import type"), area);
    importType->setObjectName(QStringLiteral("rgConvertType"));
    auto *choices = new QHBoxLayout(importType);
    // The three radio buttons share the group box as parent, so Qt makes them mutually exclusive;
    // none is checked here.
    for (const QString &text : {QStringLiteral("Replace"), QStringLiteral("Append"), QStringLiteral("Struct Only")}) {
        auto *radio = new QRadioButton(text, importType);
        // The copy is needed because remove changes the string it is called on; "Struct Only"
        // gives the name rbStructOnly.
        radio->setObjectName(QStringLiteral("rb") + QString(text).remove(QLatin1Char(' ')));
        choices->addWidget(radio);
    }
    choices->addStretch(1);

    auto *schemaLine = new QHBoxLayout();
    schemaLine->addWidget(PageParts::NewLabel(QStringLiteral("lblDestSchema"), tr("&Schema:"), schema, area));
    schemaLine->addWidget(schema, 1);
    auto *layout = new QVBoxLayout(area);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(schemaLine);
    layout->addWidget(tables, 1);
    layout->addWidget(importType);
}
