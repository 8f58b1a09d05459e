#pragma once

#include <QDialog>

class QCheckBox;
class QLineEdit;
class TDBLogonOption;

// The SSH tunnel settings of a logon option: whether to use a tunnel, the
// SSH host and port, the user and the password.
class TSSHSettingsDlg : public QDialog
{
    Q_OBJECT

public:
    explicit TSSHSettingsDlg(QWidget *parent = nullptr);

    // Shows the option's settings; on OK they are written back. True on OK.
    bool Execute(TDBLogonOption &option);
    void LoadFrom(const TDBLogonOption &option);
    void SaveTo(TDBLogonOption &option) const;

private:
    void Accept();
    void UpdateEnabled();

    QCheckBox *m_useSSH;
    QLineEdit *m_host;
    QLineEdit *m_port;
    QLineEdit *m_user;
    QLineEdit *m_password;
    QCheckBox *m_savePassword;
};
