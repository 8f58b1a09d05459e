#pragma once

#include "wizard/UIPackage.h"

class QLabel;
class QPlainTextEdit;
class QProgressBar;
class QTableWidget;

// The output part of a run page.
class TConvertExecuteUIPackage : public TPartUIPackage
{
public:
    void BindControls(QWidget *page) override;

    QProgressBar *pbConvert = nullptr;
    QLabel *lblMessage = nullptr;
    QPlainTextEdit *memOutput = nullptr;
    QLabel *lblPercent = nullptr;
    QLabel *lblNotify = nullptr;
};

// The run page of a set: also the progress over the items and the grid of
// their results.
class TNItemConvertExecuteUIPackage : public TConvertExecuteUIPackage
{
public:
    void BindControls(QWidget *page) override;

    QProgressBar *pbBatch = nullptr;
    QLabel *lblBatchMessage = nullptr;
    QLabel *lblBatchPercent = nullptr;
    QLabel *lblBatchNotify = nullptr;
    QTableWidget *grdItems = nullptr; // optional
};
