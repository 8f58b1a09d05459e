#pragma once

#include <QDialog>

class QPlainTextEdit;

// "Log": the program's in-memory log of this run, read-only.
class TLogViewerForm : public QDialog
{
    Q_OBJECT

public:
    explicit TLogViewerForm(QWidget *parent = nullptr);

    void SetText(const QString &text);
    QString Text() const;

private:
    QPlainTextEdit *m_log;
};
