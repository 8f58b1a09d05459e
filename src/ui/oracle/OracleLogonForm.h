#pragma once

#include "ui/DBLogonForm.h"

#include <memory>

namespace Ui {
class TOracleLogonForm;
}

// The Oracle logon page: through the Oracle client by alias (OCI), or
// directly by server, port and SID (TCP/IP); user, password, connect mode.
class TOracleLogonForm : public TDBLogonForm
{
    Q_OBJECT

public:
    explicit TOracleLogonForm(QObject *owner = nullptr);
    ~TOracleLogonForm() override;

    // Fills the alias list from the client's tnsnames.ora.
    void FillAliases();

protected:
    void ConnectionChanged() override;
    bool ValidateInput() override;
    QString GetConnectFailureHint() const override;
    void LoadControls(TDBLogonOption &option) override;
    void SaveControls(TDBLogonOption &option) override;

private:
    bool UsesOci() const;
    QString Protocol() const;
    void ProtocolChanged();

    std::unique_ptr<Ui::TOracleLogonForm> m_ui;
};
