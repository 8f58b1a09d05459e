#pragma once

#include "wizard/pages/ConvertDlg.h"

// The run page when the source is one item.
class TOutputDlg : public TConvertDlg
{
    Q_OBJECT

public:
    explicit TOutputDlg(QWidget *parent = nullptr);
};

// The run page when the source is a set: also the progress over the items
// and the grid of their results.
class TOutputAllDlg : public TConvertDlg
{
    Q_OBJECT

public:
    explicit TOutputAllDlg(QWidget *parent = nullptr);

private:
    void AddBatchProgress();
    void AddItemGrid();
};
