/*
 * Reads and writes the cells of the item-map table through a guarded pointer, so the readers
 * answer empty, zero, false or null once the table is gone. ResetRows builds each row's include
 * checkbox and its read-only source, fields, result and rows cells. The destination cell is a
 * widget added later by PutDestChoiceCell, and DestChoice finds its combo again by object name.
 * RunReportingErrors turns exceptions from cell handlers into error reports.
 */
#include "wizard/ItemMapGrid.h"

#include "app/AppException.h"
#include "app/ErrorReporter.h"

#include <QApplication>
#include <QComboBox>
#include <QHBoxLayout>
#include <QStyle>
#include <QTableWidget>
#include <QToolButton>

namespace {

const QString DestChoiceName = QStringLiteral("cbbDestItem");

QTableWidgetItem *ReadOnlyItem(const QString &text = QString())
{
    auto *item = new QTableWidgetItem(text);
    // Without ItemIsEditable, the view never opens an editor on these cells.
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    return item;
}

QTableWidgetItem *FieldsItem()
{
    QTableWidgetItem *item = ReadOnlyItem();
    item->setIcon(QApplication::style()->standardIcon(QStyle::SP_FileDialogDetailedView));
    item->setToolTip(QObject::tr("Map the fields of this item"));
    return item;
}

} // namespace

TItemMapGrid::TItemMapGrid(QTableWidget *grid) : m_grid(grid)
{
}

QTableWidget *TItemMapGrid::Widget() const
{
    return m_grid.data();
}

int TItemMapGrid::RowCount() const
{
    return m_grid ? m_grid->rowCount() : 0;
}

void TItemMapGrid::ResetRows(const QStringList &sourceNames)
{
    if (!m_grid)
        return;
    // Dropping the rows also frees the cell widgets of the old rows.
    m_grid->setRowCount(0);
    m_grid->setRowCount(static_cast<int>(sourceNames.size()));
    for (int row = 0; row < sourceNames.size(); ++row) {
        auto *include = new QTableWidgetItem();
        include->setFlags(Qt::ItemIsUserCheckable | Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        // Every row starts included.
        include->setCheckState(Qt::Checked);
        m_grid->setItem(row, IncludeColumn, include);
        m_grid->setItem(row, SourceColumn, ReadOnlyItem(sourceNames.at(row)));
        m_grid->setItem(row, FieldsColumn, FieldsItem());
        m_grid->setItem(row, ResultColumn, ReadOnlyItem());
        m_grid->setItem(row, RowsColumn, ReadOnlyItem());
    }
}

QString TItemMapGrid::SourceName(int row) const
{
    QTableWidgetItem *item = m_grid ? m_grid->item(row, SourceColumn) : nullptr;
    return item ? item->text() : QString();
}

QStringList TItemMapGrid::SourceNames() const
{
    QStringList names;
    for (int row = 0; row < RowCount(); ++row)
        names << SourceName(row);
    return names;
}

int TItemMapGrid::RowOfSource(const QString &name) const
{
    for (int row = 0; row < RowCount(); ++row) {
        // The match ignores case, so "Orders" finds a row named "ORDERS"; with duplicate names the
        // first row wins.
        if (SourceName(row).compare(name, Qt::CaseInsensitive) == 0)
            return row;
    }
    return -1;
}

bool TItemMapGrid::Included(int row) const
{
    QTableWidgetItem *item = m_grid ? m_grid->item(row, IncludeColumn) : nullptr;
    // A row with no include item, including an index out of range, counts as excluded.
    return item && item->checkState() == Qt::Checked;
}

void TItemMapGrid::SetIncluded(int row, bool included)
{
    if (QTableWidgetItem *item = m_grid ? m_grid->item(row, IncludeColumn) : nullptr)
        item->setCheckState(included ? Qt::Checked : Qt::Unchecked);
}

QComboBox *TItemMapGrid::DestChoice(int row) const
{
    QWidget *cell = m_grid ? m_grid->cellWidget(row, DestColumn) : nullptr;
    return cell ? cell->findChild<QComboBox *>(DestChoiceName) : nullptr;
}

QString TItemMapGrid::DestName(int row) const
{
    QComboBox *choice = DestChoice(row);
    // A choice never set (index -1) answers an empty name.
    return choice && choice->currentIndex() >= 0 ? choice->currentText() : QString();
}

void TItemMapGrid::SelectRow(int row)
{
    if (!m_grid || row < 0 || row >= RowCount())
        return;
    m_grid->setCurrentCell(row, SourceColumn);
    m_grid->scrollToItem(m_grid->item(row, SourceColumn));
}

QToolButton *TItemMapGrid::PutButtonCell(int row, int column, const QString &buttonName, QWidget *content)
{
    // The cell's own item shows through the container, which paints no
    // background of its own.
    auto *cell = new QWidget();
    auto *layout = new QHBoxLayout(cell);
    // With no margins or spacing, the content fills the cell up to the button.
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    if (content)
        layout->addWidget(content, 1);
    else
        layout->addStretch(1);
    auto *button = new QToolButton(cell);
    button->setObjectName(buttonName);
    button->setText(QStringLiteral("..."));
    button->setAutoRaise(true);
    // NoFocus stops a click on the button from taking keyboard focus away from the grid.
    button->setFocusPolicy(Qt::NoFocus);
    layout->addWidget(button);
    // setCellWidget gives the table ownership of the container, and through it of the button and
    // the content.
    m_grid->setCellWidget(row, column, cell);
    return button;
}

QComboBox *TItemMapGrid::PutDestChoiceCell(int row, QAbstractItemModel *choices)
{
    auto *choice = new QComboBox();
    choice->setObjectName(DestChoiceName);
    // All rows share one choice model; index -1 leaves the row without a destination until one is
    // picked.
    choice->setModel(choices);
    choice->setCurrentIndex(-1);
    choice->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    PutButtonCell(row, DestColumn, QStringLiteral("btnShowDestData"), choice);
    return choice;
}

void TItemMapGrid::RunReportingErrors(const std::function<void()> &handler)
{
    // Only AppException and std::exception are caught: the first reports its message, the second
    // what() decoded as local 8-bit text.
    try {
        handler();
    } catch (const AppException &error) {
        ErrorReporter().ShowErrorReport(error.message());
    } catch (const std::exception &error) {
        ErrorReporter().ShowErrorReport(QString::fromLocal8Bit(error.what()));
    }
}
