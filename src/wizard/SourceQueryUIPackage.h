#pragma once

#include "wizard/UIPackage.h"

class QAbstractButton;
class QPlainTextEdit;

// The query part of a source page.
class TSourceQueryUIPackage : public TPartUIPackage
{
public:
    void BindControls(QWidget *page) override;

    QPlainTextEdit *edtSql = nullptr;
    QAbstractButton *btnGetFields = nullptr; // optional
    QAbstractButton *btnRun = nullptr;       // optional
};
