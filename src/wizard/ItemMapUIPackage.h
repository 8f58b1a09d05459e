#pragma once

#include "wizard/ItemMapColumnConfig.h"
#include "wizard/UIPackage.h"

class QAbstractButton;
class QTableWidget;

// The item map page of the many-to-many kind: the grid of item pairs and
// its two selection buttons, with the column positions the batch output
// reads from the grid.
class TItemMapUIPackage : public TPartUIPackage
{
public:
    void BindControls(QWidget *page) override;

    TItemMapColumnConfig &ColumnConfig() { return m_columnConfig; }
    const TItemMapColumnConfig &ColumnConfig() const { return m_columnConfig; }

    QTableWidget *grdTables = nullptr;
    QAbstractButton *btnSelectAll = nullptr;
    QAbstractButton *btnSelectNone = nullptr;

private:
    TItemMapColumnConfig m_columnConfig;
};
