#pragma once

#include "wizard/UIPackage.h"

class QTableWidget;

// The preview grid of a summary page.
class TPreviewUIPackage : public TPartUIPackage
{
public:
    void BindControls(QWidget *page) override;

    QTableWidget *grdPreview = nullptr;
};
