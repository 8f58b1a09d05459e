#pragma once

#include "wizard/UIPackage.h"

class QAbstractButton;
class QLineEdit;
class QTableWidget;

// The item list of a set source: the grid of items with its two buttons.
class TSourceItemsUIPackage : public TPartUIPackage
{
public:
    void BindControls(QWidget *page) override;

    // grdTableList, or grdCollectionList when the page has no table list.
    QTableWidget *grdItems = nullptr;
    QAbstractButton *btnSelectAll = nullptr;
    QAbstractButton *btnSelectNone = nullptr;
    QLineEdit *edtFilter = nullptr; // optional: filters the rows by name
};
