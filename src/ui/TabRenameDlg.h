#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;

// "Rename Tab Name": shows the current name and asks for a new one.
class TTabRenameDlg : public QDialog
{
    Q_OBJECT

public:
    explicit TTabRenameDlg(QWidget *parent = nullptr);

    // Both the label and the edit get the name; the result is cleared.
    void SetCurrentName(const QString &name);
    QString NewName() const;
    // True after OK, false after Cancel.
    bool Result() const { return m_result; }

private:
    QLabel *m_currentName;
    QLineEdit *m_newName;
    bool m_result = false;
};
