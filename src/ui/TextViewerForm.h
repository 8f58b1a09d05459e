#pragma once

#include <QDialog>

class QPlainTextEdit;

// A read-only window for one long value (a memo cell, bytes as hex).
//   TTextViewerForm viewer(parent); viewer.ShowText(text);
class TTextViewerForm : public QDialog
{
    Q_OBJECT

public:
    explicit TTextViewerForm(QWidget *parent = nullptr);

    void SetText(const QString &text);
    QString Text() const;
    // SetText, then shown modally.
    void ShowText(const QString &text);

private:
    QPlainTextEdit *m_log;
};
