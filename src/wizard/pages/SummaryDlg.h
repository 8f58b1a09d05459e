#pragma once

#include "wizard/pages/WizardDlg.h"

class QPlainTextEdit;
class TConvertSession;

// The summary page: what is converted from where to where.
class TSummaryDlg : public TWizardDlg
{
    Q_OBJECT

public:
    TSummaryDlg(const QString &formName, QWidget *parent);

    virtual void SetSession(TConvertSession &session);

protected:
    QPlainTextEdit *memSummary;
};

// The summary when the destination is one table.
class TPreviewSummaryDlg : public TSummaryDlg
{
    Q_OBJECT

public:
    explicit TPreviewSummaryDlg(QWidget *parent = nullptr);
};

// The summary for other destinations.
class TSimpleSummaryDlg : public TSummaryDlg
{
    Q_OBJECT

public:
    explicit TSimpleSummaryDlg(QWidget *parent = nullptr);
};
