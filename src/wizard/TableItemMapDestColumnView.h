#pragma once

#include "wizard/DataConvertView.h"
#include "wizard/ItemMapGrid.h"

#include <QObject>
#include <QPointer>
#include <QStringList>
#include <functional>

class QStringListModel;
class TItemMapUIPackage;

// The destination column of the item map grid: per row a choice among the
// target tables followed by "To Be Created", and a "..." button that shows
// the chosen table's rows. Every row chooses from the same list.
class TTableItemMapDestColumnView : public TDataConvertView
{
public:
    explicit TTableItemMapDestColumnView(TItemMapUIPackage &package);

    // The tables followed by "To Be Created"; each row keeps its choice
    // when the new list holds it. True when the list changed.
    bool SetTables(const QStringList &tables);
    QStringList Choices() const;
    // The exact spelling of the list entry equal to the name without regard
    // to letter case; empty when there is none.
    QString FindChoice(const QString &name) const;
    // Inserted before "To Be Created" when the list lacks it (letter case
    // ignored).
    void AddChoice(const QString &name);

    int RowCount() const { return m_grid.RowCount(); }
    QString SourceName(int row) const { return m_grid.SourceName(row); }
    bool Included(int row) const { return m_grid.Included(row); }
    void SetIncluded(int row, bool included) { m_grid.SetIncluded(row, included); }
    QString Dest(int row) const { return m_grid.DestName(row); }
    // Chooses the list entry equal to the name (letter case ignored); a name
    // the list lacks leaves nothing chosen. True when an entry was chosen.
    bool SetDest(int row, const QString &name);

    // Every included row needs a destination: "please config dest table #"
    // + row number; no included row: "please select tables".
    bool Validate() override;

    // The user chose the destination of a row.
    std::function<void(int row)> OnDestChosen;
    // The "..." button of a row was pressed (the chosen destination).
    std::function<void(const QString &destName)> OnShowData;

private:
    // The rows made by the source column get their choice cells here.
    void EnsureCells();
    void RowButtonPressed(int row);

    TItemMapGrid m_grid;
    QPointer<QStringListModel> m_choices;
    // The context of the cells' connections: they end with the view.
    QObject m_receiver;
};
