/*
 * Runs the two-column item grid. FillItems lists the names all ticked, while CheckItems and
 * CheckedItems move the choice to and from a name list. Select All and Select None change only the
 * rows the filter leaves visible. The filter hides each row whose name lacks the trimmed text,
 * ignoring letter case.
 */
#include "wizard/SourceItemsView.h"

#include "wizard/SourceItemsUIPackage.h"

#include <QAbstractButton>
#include <QHeaderView>
#include <QLineEdit>
#include <QTableWidget>

TSourceItemsView::TSourceItemsView(TSourceItemsUIPackage &package)
    : m_grid(package.grdItems), m_selectAll(package.btnSelectAll), m_selectNone(package.btnSelectNone),
      m_filter(package.edtFilter)
{
    // These handlers set check states directly and never call DoChange, so pressing the buttons
    // sends out no change notification.
    ControlEvents::SetHandler(m_selectAll, QStringLiteral("OnClick"), [this](QObject *) { SetAllChecked(true); });
    ControlEvents::SetHandler(m_selectNone, QStringLiteral("OnClick"), [this](QObject *) { SetAllChecked(false); });
    if (m_filter)
        QObject::connect(m_filter, &QLineEdit::textChanged, m_filter, [this](const QString &text) { ApplyFilter(text); });
}

void TSourceItemsView::FillItems(const QStringList &names)
{
    if (!m_grid)
        return;
    // clearContents keeps the header labels, and the new row count then drops or adds rows to
    // match the list.
    m_grid->clearContents();
    m_grid->setRowCount(static_cast<int>(names.size()));
    for (int row = 0; row < names.size(); ++row) {
        auto *include = new QTableWidgetItem();
        include->setFlags(Qt::ItemIsUserCheckable | Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        // Every new row starts ticked; a saved choice is applied to it through CheckItems.
        include->setCheckState(Qt::Checked);
        m_grid->setItem(row, 0, include);
        auto *name = new QTableWidgetItem(names.at(row));
        name->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        m_grid->setItem(row, 1, name);
    }
    // The text already in the filter is applied again, so the new rows are hidden or shown to
    // match it.
    if (m_filter)
        ApplyFilter(m_filter->text());
}

void TSourceItemsView::CheckItems(const QStringList &names)
{
    if (!m_grid)
        return;
    for (int row = 0; row < m_grid->rowCount(); ++row) {
        const bool chosen = names.contains(m_grid->item(row, 1)->text(), Qt::CaseSensitive);
        m_grid->item(row, 0)->setCheckState(chosen ? Qt::Checked : Qt::Unchecked);
    }
}

QStringList TSourceItemsView::CheckedItems() const
{
    QStringList names;
    if (!m_grid)
        return names;
    for (int row = 0; row < m_grid->rowCount(); ++row) {
        if (m_grid->item(row, 0)->checkState() == Qt::Checked)
            names << m_grid->item(row, 1)->text();
    }
    return names;
}

bool TSourceItemsView::Validate()
{
    // At least one row must be ticked, and ticked rows hidden by the filter count too.
    if (!CheckedItems().isEmpty())
        return true;
    ReportInvalid(m_grid, QStringLiteral("Please select items."));
    return false;
}

void TSourceItemsView::SetAllChecked(bool checked)
{
    if (!m_grid)
        return;
    for (int row = 0; row < m_grid->rowCount(); ++row) {
        if (!m_grid->isRowHidden(row))
            m_grid->item(row, 0)->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
    }
}

void TSourceItemsView::ApplyFilter(const QString &text)
{
    // Example: the filter " ord " trims to "ord", keeping "Orders" visible and hiding "Items". An
    // empty filter shows every row.
    const QString filter = text.trimmed();
    for (int row = 0; row < m_grid->rowCount(); ++row)
        m_grid->setRowHidden(row, !filter.isEmpty() && !m_grid->item(row, 1)->text().contains(filter, Qt::CaseInsensitive));
}
