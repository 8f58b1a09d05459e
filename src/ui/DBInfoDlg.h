#pragma once

#include <QDialog>

class QPlainTextEdit;

// "Database Information": the kind and server version of each connected side.
class TDBInfoDlg : public QDialog
{
    Q_OBJECT

public:
    explicit TDBInfoDlg(QWidget *parent = nullptr);

    // For each side whose information is not empty: "[Source DB]" or
    // "[Target DB]", the information and an empty line.
    void Fill(const QString &sourceInfo, const QString &targetInfo);
    QString Text() const;
    void Copy();

private:
    QPlainTextEdit *m_info;
};
