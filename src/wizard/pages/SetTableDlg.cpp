/*
 * Builds the target table page in code. A four-row grid holds schema, table with its action
 * buttons, load type and update key. Below it sits a fields part with the column-mapping grid and
 * its select buttons. The page keeps no pointers to these controls, which are identified only by
 * their object names, and nothing in this file connects their signals.
 */
#include "wizard/pages/SetTableDlg.h"

#include "wizard/pages/PageParts.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

// Sets the object name and hands the control back, so creation and naming fit in one expression.
template <class T>
T *Named(T *control, const char *name)
{
    control->setObjectName(QString::fromLatin1(name));
    return control;
}

} // namespace

TSetTableDlg::TSetTableDlg(QWidget *parent) : TWizardDlg(QStringLiteral("SetTableDlg"), parent)
{
    QWidget *area = WorkArea();
    auto *schema = Named(new QComboBox(area), "cbbDestSchema");
    auto *table = Named(new QComboBox(area), "cbbDestTable");
    // The table can only be picked from the list; typing is off.
    table->setEditable(false);
    auto *newTable = Named(new QPushButton(tr("&New Table..."), area), "btnNewTable");
    auto *refresh = Named(new QPushButton(tr("&Refresh"), area), "btnRefreshTables");
    auto *showData = Named(new QPushButton(tr("Show &Data"), area), "btnShowTableData");
    showData->setToolTip(tr("Show the table's rows in a target SQL window"));
    auto *showCount = Named(new QPushButton(tr("&Count Rows"), area), "btnShowTableCount");
    showCount->setToolTip(tr("Count the table's rows in a target SQL window"));
    auto *loadType = Named(new QComboBox(area), "cbbLoadType");
    auto *updateKey = Named(new QComboBox(area), "cbbUpdateKey");

    auto *grid = new QGridLayout();
    grid->addWidget(PageParts::NewLabel(QStringLiteral("lblDestSchema"), tr("&Schema:"), schema, area), 0, 0);
    grid->addWidget(schema, 0, 1);
    grid->addWidget(PageParts::NewLabel(QStringLiteral("lblDestTable"), tr("&Table:"), table, area), 1, 0);
    auto *tableLine = new QHBoxLayout();
    tableLine->addWidget(table, 1);
    tableLine->addWidget(newTable);
    tableLine->addWidget(refresh);
    tableLine->addWidget(showData);
    tableLine->addWidget(showCount);
    grid->addLayout(tableLine, 1, 1);
    grid->addWidget(PageParts::NewLabel(QStringLiteral("lblLoadType"), tr("&Load type:"), loadType, area), 2, 0);
    grid->addWidget(loadType, 2, 1);
    grid->addWidget(PageParts::NewLabel(QStringLiteral("lblUpdateKey"), tr("&Update key:"), updateKey, area), 3, 0);
    grid->addWidget(updateKey, 3, 1);
    // Column 1 takes all spare width, so the label column stays at its minimum.
    grid->setColumnStretch(1, 1);
    // Called after all four labels are in the grid, since it measures only labels already added.
    PageParts::KeepLabelColumnWidth(grid, 0);

    auto *layout = new QVBoxLayout(area);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(grid);
    // Stretch 1 gives the fields part all leftover height, so the option rows keep their natural
    // size.
    layout->addWidget(NewFieldsPart(area), 1);
}

QWidget *TSetTableDlg::NewFieldsPart(QWidget *area)
{
    // The mapping grid, its label and buttons get their own widget with zero margins, so the part
    // sits flush under the option grid.
    auto *part = new QWidget(area);
    auto *fields = PageParts::NewFieldsGrid({QStringLiteral("Include"), QStringLiteral("File Column"),
                                             QStringLiteral("Table Field"), QStringLiteral("Date/Number Format"),
                                             QStringLiteral("NULLIF")},
                                            part);
    auto *selectAll = Named(new QPushButton(tr("Select All"), part), "btnSelectAll");
    auto *selectNone = Named(new QPushButton(tr("Select None"), part), "btnSelectNone");
    auto *buttons = new QHBoxLayout();
    buttons->addWidget(selectAll);
    buttons->addWidget(selectNone);
    buttons->addStretch(1);
    auto *layout = new QVBoxLayout(part);
    layout->setContentsMargins(0, 0, 0, 0);
    // The caption has no mnemonic marker, so the buddy link only records which control the label
    // describes.
    layout->addWidget(PageParts::NewLabel(QStringLiteral("lblColumnsMap"), tr("Columns Map"), fields, part));
    layout->addWidget(fields, 1);
    layout->addLayout(buttons);
    return part;
}
