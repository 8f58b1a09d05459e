#pragma once

#include "wizard/UIPackage.h"

class QCheckBox;
class QComboBox;
class QLabel;

// The schema part of a source page.
class TSourceSchemaUIPackage : public TPartUIPackage
{
public:
    void BindControls(QWidget *page) override;

    QLabel *lblSourceSchema = nullptr;
    QComboBox *cbbSourceSchema = nullptr;
    QCheckBox *chkShowViews = nullptr;
};
