#pragma once

#include "wizard/DataConvertView.h"
#include "wizard/ItemMapGrid.h"

#include <QObject>
#include <QStringList>
#include <functional>

class TItemMapUIPackage;

// The source column of the item map grid: one row per source table. The
// tables are chosen on the source set page, so the Include column and the
// selection buttons are hidden; the "..." button of a row shows the table's
// rows.
class TTableItemMapSourceColumnView : public TDataConvertView
{
public:
    explicit TTableItemMapSourceColumnView(TItemMapUIPackage &package);

    // One included row per name, in order.
    void FillItems(const QStringList &names);
    int RowCount() const { return m_grid.RowCount(); }
    QStringList SourceNames() const { return m_grid.SourceNames(); }
    QStringList IncludedNames() const;
    // Each row is included exactly when its name is among the names.
    void IncludeExactly(const QStringList &names);
    // At least one row included; otherwise "please select items".
    bool Validate() override;

    // The "..." button of a row was pressed.
    std::function<void(const QString &sourceName)> OnShowData;

private:
    TItemMapGrid m_grid;
    // The context of the buttons' connections: they end with the view.
    QObject m_receiver;
};
