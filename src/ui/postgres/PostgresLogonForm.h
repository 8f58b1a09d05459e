/*
 * Declares the PostgreSQL logon page, which overrides the base logon form's hooks for refreshing,
 * validating, loading and saving, and keeps its generated controls in m_ui.
 */
#pragma once

#include "ui/DBLogonForm.h"

#include <memory>

namespace Ui {
class TPostgresLogonForm;
}

// The PostgreSQL logon page: server, port, database, user and password.
class TPostgresLogonForm : public TDBLogonForm
{
    Q_OBJECT

public:
    explicit TPostgresLogonForm(QObject *owner = nullptr);
    ~TPostgresLogonForm() override;

protected:
    void ConnectionChanged() override;
    bool ValidateInput() override;
    void LoadControls(TDBLogonOption &option) override;
    void SaveControls(TDBLogonOption &option) override;

private:
    std::unique_ptr<Ui::TPostgresLogonForm> m_ui;
};
