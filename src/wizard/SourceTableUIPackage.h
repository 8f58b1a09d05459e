#pragma once

#include "wizard/UIPackage.h"

class QAbstractButton;
class QComboBox;
class QLabel;

// The table part of a source page.
class TSourceTableUIPackage : public TPartUIPackage
{
public:
    void BindControls(QWidget *page) override;

    QLabel *lblSourceTable = nullptr;
    QComboBox *cbbSourceTable = nullptr;
    QAbstractButton *btnShowSourceTableData = nullptr; // optional
};
