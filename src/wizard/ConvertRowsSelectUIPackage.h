#pragma once

#include "wizard/UIPackage.h"

class QComboBox;
class QLabel;
class QSpinBox;

// The rows choice of the summary page: all rows, or a part after skipping some.
class TConvertRowsSelectUIPackage : public TPartUIPackage
{
public:
    void BindControls(QWidget *page) override;

    QComboBox *cbbConvertRows = nullptr;
    QSpinBox *edtConvertRows = nullptr;
    QSpinBox *edtSkipRows = nullptr;
    QLabel *lblSkipRows = nullptr;
};

// The error tolerance and log file of the summary page.
class TConvertMiscUIPackage : public TPartUIPackage
{
public:
    void BindControls(QWidget *page) override;

    QSpinBox *edtErrorsToAllow = nullptr;
    class QLineEdit *edtLogFile = nullptr;
    class QAbstractButton *btnLogFile = nullptr; // optional: the browse button
};
