/*
 * Factory helpers that give the wizard pages named and sized controls: labels with buddies,
 * buttons, and the sample and field grids. Two layout adjustments are applied after a page's
 * controls exist. Each helper only creates or adjusts and returns; the parent passed in becomes
 * the Qt parent of what it creates.
 */
#include "wizard/pages/PageParts.h"

#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>

namespace PageParts {

QLabel *NewLabel(const QString &name, const QString &text, QWidget *buddy, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    // An empty name leaves the object name unset, so callers can name the label themselves
    // afterwards.
    if (!name.isEmpty())
        label->setObjectName(name);
    label->setBuddy(buddy);
    return label;
}

QPushButton *NewButton(const QString &name, const QString &text, QWidget *parent)
{
    auto *button = new QPushButton(text, parent);
    button->setObjectName(name);
    return button;
}

void KeepLabelColumnWidth(QGridLayout *layout, int column)
{
    int width = 0;
    for (int index = 0; index < layout->count(); ++index) {
        int row = 0, itemColumn = 0, rowSpan = 0, columnSpan = 0;
        layout->getItemPosition(index, &row, &itemColumn, &rowSpan, &columnSpan);
        auto *label = qobject_cast<QLabel *>(layout->itemAt(index)->widget());
        // Only single-column labels in the given column count; layout and spacer items give no
        // widget and fail the cast. A label's size hint does not depend on its visibility, so
        // hidden labels still widen the column. Example: hints of 60 and 84 with an average
        // character width of 7 give a minimum width of 91.
        if (label && itemColumn == column && columnSpan == 1)
            width = qMax(width, label->sizeHint().width() + label->fontMetrics().averageCharWidth());
    }
    layout->setColumnMinimumWidth(column, width);
}

void FitRowHeight(QTableWidget *grid)
{
    // Font height plus 6 pixels of padding, so a 16-pixel font gives 22-pixel rows.
    grid->verticalHeader()->setDefaultSectionSize(grid->fontMetrics().height() + 6);
}

QTableWidget *NewSampleGrid(QWidget *parent)
{
    auto *grid = new QTableWidget(parent);
    grid->setObjectName(QStringLiteral("grdData"));
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setAlternatingRowColors(true);
    FitRowHeight(grid);
    return grid;
}

QLabel *NewSampleNote(QWidget *parent)
{
    auto *note = new QLabel(QStringLiteral("Max show 10 records in this grid"), parent);
    note->setObjectName(QStringLiteral("lblMaxRows"));
    return note;
}

QTableWidget *NewFieldsGrid(const QStringList &captions, QWidget *parent)
{
    // One column per caption; the grid starts with no rows.
    auto *grid = new QTableWidget(0, static_cast<int>(captions.size()), parent);
    grid->setObjectName(QStringLiteral("grdFields"));
    grid->setHorizontalHeaderLabels(captions);
    grid->verticalHeader()->hide();
    // Editing starts on a double-click, a click on a selected cell, the edit key or any typed key.
    grid->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::SelectedClicked
                          | QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed);
    FitRowHeight(grid);
    return grid;
}

} // namespace PageParts
