/*
 * Keeps one QStringListModel of choices, ending in "To Be Created", shared by every row's combo
 * box. EnsureCells creates cells lazily for rows the grid has gained and connects their signals
 * through m_receiver. SetTables and SetDest both call EnsureCells first. A change of list
 * reapplies each row's previous name, and Validate checks the included rows.
 */
#include "wizard/TableItemMapDestColumnView.h"

#include "session/ItemMapItem.h"
#include "wizard/ItemMapUIPackage.h"

#include <QComboBox>
#include <QStringListModel>
#include <QTableWidget>
#include <QToolButton>

TTableItemMapDestColumnView::TTableItemMapDestColumnView(TItemMapUIPackage &package)
    : m_grid(package.grdTables), m_choices(new QStringListModel(package.grdTables))
{
    // The list starts with only "To Be Created", so a row can pick it before any table is loaded.
    m_choices->setStringList({TItemMapItem::ToBeCreated()});
}

bool TTableItemMapDestColumnView::SetTables(const QStringList &tables)
{
    const QStringList choices = QStringList(tables) << TItemMapItem::ToBeCreated();
    // The comparison covers order as well as content. An identical list causes no reset and
    // returns false.
    if (choices == m_choices->stringList())
        return false;
    EnsureCells();
    QStringList chosen;
    // Names are read before the list is replaced, since replacing the model's strings can move or
    // clear the combo boxes' current entries.
    for (int row = 0; row < RowCount(); ++row)
        chosen << Dest(row);
    DisableEvents();
    m_choices->setStringList(choices);
    for (int row = 0; row < RowCount(); ++row)
        SetDest(row, chosen.at(row));
    EnableEvents();
    return true;
}

QStringList TTableItemMapDestColumnView::Choices() const
{
    return m_choices->stringList();
}

QString TTableItemMapDestColumnView::FindChoice(const QString &name) const
{
    const QStringList choices = Choices();
    // The exact spelling wins first. If the list holds both "Orders" and "ORDERS", asking for
    // "ORDERS" returns "ORDERS"; otherwise the first case-insensitive match is returned.
    if (choices.contains(name))
        return name;
    for (const QString &choice : choices) {
        if (choice.compare(name, Qt::CaseInsensitive) == 0)
            return choice;
    }
    return QString();
}

void TTableItemMapDestColumnView::AddChoice(const QString &name)
{
    if (!FindChoice(name).isEmpty())
        return;
    // The new entry goes before the last entry, "To Be Created". For example, [A, B, To Be
    // Created] inserts at 2; qMax keeps an empty list at 0.
    const int position = qMax(0, m_choices->rowCount() - 1);
    m_choices->insertRows(position, 1);
    m_choices->setData(m_choices->index(position), name);
}

bool TTableItemMapDestColumnView::SetDest(int row, const QString &name)
{
    EnsureCells();
    QComboBox *choice = m_grid.DestChoice(row);
    if (!choice)
        return false;
    // An empty name or an unknown name gives index -1, which leaves the combo box with nothing
    // chosen.
    const QString entry = name.isEmpty() ? QString() : FindChoice(name);
    choice->setCurrentIndex(entry.isEmpty() ? -1 : static_cast<int>(Choices().indexOf(entry)));
    return !entry.isEmpty();
}

bool TTableItemMapDestColumnView::Validate()
{
    bool anyIncluded = false;
    for (int row = 0; row < RowCount(); ++row) {
        if (!Included(row))
            continue;
        anyIncluded = true;
        if (Dest(row).isEmpty()) {
            m_grid.SelectRow(row);
            // The row is reported 1-based, so the first row is "#1".
            ReportInvalid(m_grid.Widget(), QStringLiteral("please config dest table #") + QString::number(row + 1));
            return false;
        }
    }
    if (!anyIncluded) {
        ReportInvalid(m_grid.Widget(), QStringLiteral("please select tables"));
        return false;
    }
    return true;
}

void TTableItemMapDestColumnView::EnsureCells()
{
    for (int row = 0; row < RowCount(); ++row) {
        if (m_grid.DestChoice(row))
            continue;
        QComboBox *choice = m_grid.PutDestChoiceCell(row, m_choices);
        // Changes made while events are disabled skip the callback, and errors thrown by it are
        // reported by RunReportingErrors.
        QObject::connect(choice, &QComboBox::activated, &m_receiver, [this, row] {
            if (!EventsDisabled() && OnDestChosen)
                TItemMapGrid::RunReportingErrors([&] { OnDestChosen(row); });
        });
        // The destination cell widget carries a tool button next to the combo box, and findChild
        // takes the first one.
        auto *showDest = m_grid.Widget()->cellWidget(row, TItemMapGrid::DestColumn)->findChild<QToolButton *>();
        QObject::connect(showDest, &QToolButton::clicked, &m_receiver, [this, row] { RowButtonPressed(row); });
        QToolButton *showRows = m_grid.PutButtonCell(row, TItemMapGrid::RowsColumn, QStringLiteral("btnShowRowsData"));
        QObject::connect(showRows, &QToolButton::clicked, &m_receiver, [this, row] { RowButtonPressed(row); });
    }
}

void TTableItemMapDestColumnView::RowButtonPressed(int row)
{
    const QString dest = Dest(row);
    // Rows with no destination or "To Be Created" have no table whose rows could be shown.
    if (dest.isEmpty() || TItemMapItem::IsToBeCreated(dest) || !OnShowData)
        return;
    TItemMapGrid::RunReportingErrors([&] { OnShowData(dest); });
}
