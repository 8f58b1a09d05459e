#pragma once

#include "ui/DBLogonForm.h"

#include <memory>

namespace Ui {
class TDB2LogonForm;
}
class TConfigCliDlg;

// The DB2 logon page: database or alias, protocol, host and port, user,
// password; opens the CLI driver folder dialog.
class TDB2LogonForm : public TDBLogonForm
{
    Q_OBJECT

public:
    explicit TDB2LogonForm(QObject *owner = nullptr);
    ~TDB2LogonForm() override;

    TConfigCliDlg &ConfigCliDlg() const { return *m_configCli; }

protected:
    void ConnectionChanged() override;
    bool ValidateInput() override;
    void LoadControls(TDBLogonOption &option) override;
    void SaveControls(TDBLogonOption &option) override;

private:
    QString Protocol() const;
    bool UsesTcp() const;
    void ProtocolChanged();

    std::unique_ptr<Ui::TDB2LogonForm> m_ui;
    TConfigCliDlg *m_configCli;
};
