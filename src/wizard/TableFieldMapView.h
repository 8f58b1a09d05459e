#pragma once

#include "wizard/FieldMapView.h"

// The field-mapping grid of a database table: the destination column is a
// choice among the table's field names. A name is chosen without regard to
// letter case and always read back as the list writes it.
class TTableFieldMapView : public TFieldMapView
{
public:
    explicit TTableFieldMapView(TFieldMapUIPackage &package);

    // The destination choices; the rows keep the names they had where the
    // new list has them.
    void SetDestFieldList(const QStringList &names);
    const QStringList &DestFieldList() const;

    // The list entry at the cell's position; empty when nothing is chosen.
    QString GetDestField(int row) const override;
    // Chooses the name's position; a name not in the list empties the cell.
    void SetDestField(int row, const QString &name) override;

private:
    TGridChoiceDelegate *m_destDelegate;
};
