/*
 * Keeps each destination cell as a position in the delegate's choice list (PositionRole) and shows
 * the list's text for it, so a cell reads back the list's own spelling. PositionOf turns a name
 * into that position without regard to letter case, and a name the list lacks becomes -1, an empty
 * cell.
 */
#include "wizard/TableFieldMapView.h"

#include "wizard/GridChoiceDelegate.h"

#include <QTableWidget>

namespace {

int PositionOf(const QStringList &names, const QString &name)
{
    // An empty name never matches, even when the list contains an empty entry.
    if (name.isEmpty())
        return -1;
    for (int i = 0; i < names.size(); ++i) {
        if (names.at(i).compare(name, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

} // namespace

TTableFieldMapView::TTableFieldMapView(TFieldMapUIPackage &package)
    : TFieldMapView(package), m_destDelegate(new TGridChoiceDelegate(TGridChoiceDelegate::TMode::Position, Grid()))
{
    m_destDelegate->OnChosen = [this](int row) { DestFieldChosen(row); };
    SetDestDelegate(m_destDelegate);
}

void TTableFieldMapView::SetDestFieldList(const QStringList &names)
{
    // The names are read before SetChoices because the stored positions refer to the old list. For
    // example, "ID" at old position 2 becomes position 0 if the new list starts with "id", and
    // becomes -1 if the list lacks it.
    QStringList chosen;
    for (int row = 0; row < RowCount(); ++row)
        chosen << GetDestField(row);
    m_destDelegate->SetChoices(names);
    for (int row = 0; row < RowCount(); ++row)
        SetDestField(row, chosen.at(row));
}

const QStringList &TTableFieldMapView::DestFieldList() const
{
    return m_destDelegate->Choices();
}

QString TTableFieldMapView::GetDestField(int row) const
{
    const QTableWidgetItem *item = Grid()->item(row, DestColumn);
    if (!item)
        return QString();
    const QVariant position = item->data(TGridChoiceDelegate::PositionRole);
    // QStringList::value gives an empty string for -1 or any position past the end.
    return position.isValid() ? DestFieldList().value(position.toInt()) : QString();
}

void TTableFieldMapView::SetDestField(int row, const QString &name)
{
    QTableWidgetItem *item = Grid()->item(row, DestColumn);
    if (!item)
        return;
    const int position = PositionOf(DestFieldList(), name);
    // -1 is stored for an unknown name, and the text shown becomes empty.
    item->setData(TGridChoiceDelegate::PositionRole, position);
    item->setText(DestFieldList().value(position));
}
