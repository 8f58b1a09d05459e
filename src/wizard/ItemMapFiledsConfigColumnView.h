#pragma once

#include "wizard/DataConvertView.h"
#include "wizard/ItemMapGrid.h"

#include <QObject>
#include <functional>

class TItemMapUIPackage;

// The fields column of the item map grid: a click on a row's "Fields" cell
// asks for that row's field map.
class TItemMapFiledsConfigColumnView : public TDataConvertView
{
public:
    explicit TItemMapFiledsConfigColumnView(TItemMapUIPackage &package);

    int RowCount() const { return m_grid.RowCount(); }
    QString SourceName(int row) const { return m_grid.SourceName(row); }
    QString Dest(int row) const { return m_grid.DestName(row); }
    bool Included(int row) const { return m_grid.Included(row); }
    // Tells the user, selects the row and puts the focus on the grid.
    void ReportRow(int row, const QString &message);

    std::function<void(int row)> OnFieldsClicked;

private:
    TItemMapGrid m_grid;
    // The context of the grid's connections: they end with the view.
    QObject m_receiver;
};
