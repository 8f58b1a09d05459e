#pragma once

#include "wizard/pages/WizardDlg.h"

class QHBoxLayout;
class QPlainTextEdit;
class QPushButton;
class QTableWidget;
class QVBoxLayout;
class TConvertSession;

// The summary page: what is converted from where to where, which rows, how
// many errors to allow and the run's log file.
class TSummaryDlg : public TWizardDlg
{
    Q_OBJECT

public:
    TSummaryDlg(const QString &formName, QWidget *parent);

    virtual void SetSession(TConvertSession &session);

    // The row below the options where a check of the values against the
    // target (a dry run) gets its button.
    QHBoxLayout *CheckValuesRow() const { return m_checkValuesRow; }

    // "Check Values": the wizard runs the session as a dry run and hands
    // its messages to ShowCheckedValues.
    TPageEvent OnCheckValues;
    // Shows what the check found below its button.
    void ShowCheckedValues(const QStringList &lines);

    QPushButton *btnCheckValues = nullptr;
    QPlainTextEdit *memCheckValues = nullptr;

protected:
    QPlainTextEdit *memSummary;

private:
    void AddRunOptions(QWidget *area);
    void AddCheckValues(QWidget *area);
    void CheckValues();

    QVBoxLayout *m_layout = nullptr;
    QHBoxLayout *m_checkValuesRow = nullptr;
};

// The summary when the destination is one table.
class TPreviewSummaryDlg : public TSummaryDlg
{
    Q_OBJECT

public:
    explicit TPreviewSummaryDlg(QWidget *parent = nullptr);

    QTableWidget *grdPreview = nullptr;
};

// The summary for other destinations.
class TSimpleSummaryDlg : public TSummaryDlg
{
    Q_OBJECT

public:
    explicit TSimpleSummaryDlg(QWidget *parent = nullptr);
};
