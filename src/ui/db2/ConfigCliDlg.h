#pragma once

#include <QDialog>

class QLineEdit;

// "Configure DB2 CLI Driver": records the folder of the DB2 CLI driver and
// registers the driver with the ODBC driver manager for the current user.
class TConfigCliDlg : public QDialog
{
    Q_OBJECT

public:
    explicit TConfigCliDlg(QWidget *parent = nullptr);

    // The folder edit gets the stored folder; shows the dialog modally; true
    // only after OK succeeded.
    bool Execute();
    bool Result() const { return m_result; }

private:
    void Save();
    void Browse();

    QLineEdit *m_folder;
    bool m_result = false;
};
