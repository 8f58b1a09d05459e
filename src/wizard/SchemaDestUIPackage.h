#pragma once

#include "wizard/UIPackage.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QTableWidget;

// The target schema part of the many-to-many target page.
class TSchemaDestUIPackage : public TPartUIPackage
{
public:
    void BindControls(QWidget *page) override;

    QLabel *lblDestSchema = nullptr;
    QComboBox *cbbDestSchema = nullptr;
    QTableWidget *grdTableList = nullptr; // optional
    QGroupBox *rgConvertType = nullptr;
};
