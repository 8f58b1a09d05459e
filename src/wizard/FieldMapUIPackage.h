#pragma once

#include "wizard/UIPackage.h"

class QAbstractButton;
class QCheckBox;
class QTableWidget;

// The field-mapping grid of a page: one row per source field with the
// destination field, format and NULLIF text, and the two buttons that tick
// or clear every row. The check box, when the page has one, switches the
// mapping by hand on and off.
class TFieldMapUIPackage : public TPartUIPackage
{
public:
    void BindControls(QWidget *page) override;

    QCheckBox *cbMapColumns = nullptr; // optional
    QTableWidget *grdFields = nullptr;
    QAbstractButton *btnSelectAll = nullptr;
    QAbstractButton *btnSelectNone = nullptr;
};
