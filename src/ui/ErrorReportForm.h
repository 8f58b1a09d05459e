#pragma once

#include "app/ErrorReporter.h"

#include <QDialog>

class QLabel;
class QPlainTextEdit;

// The error report window: the failure in one line, the whole report
// (message and system information) below it, and the means to pass it on
// (copy, save to a file, the log of this run).
class TErrorReportForm : public QDialog
{
    Q_OBJECT

public:
    explicit TErrorReportForm(QWidget *parent = nullptr);

    // report: the application's report text; its first line names the failure.
    void SetReport(const QString &report);
    QString ReportText() const;

private:
    void CopyReport();
    void SaveReport();
    void ShowRunLog();

    QLabel *m_summary;
    QPlainTextEdit *m_details;
};

// The windowed run's error report: the report window, modally.
class TWindowErrorReporter : public IErrorReporter
{
public:
    void ShowErrorReport(const QString &message) override;
};
