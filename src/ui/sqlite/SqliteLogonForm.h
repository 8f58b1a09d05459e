/*
 * Declares the SQLite logon page: the base form's hooks, a private Browse handler for picking the
 * file, and the generated controls owned through m_ui.
 */
#pragma once

#include "ui/DBLogonForm.h"

#include <memory>

namespace Ui {
class TSqliteLogonForm;
}

// The SQLite logon page: the path of the database file.
class TSqliteLogonForm : public TDBLogonForm
{
    Q_OBJECT

public:
    explicit TSqliteLogonForm(QObject *owner = nullptr);
    ~TSqliteLogonForm() override;

protected:
    void ConnectionChanged() override;
    bool ValidateInput() override;
    void LoadControls(TDBLogonOption &option) override;
    void SaveControls(TDBLogonOption &option) override;

private:
    void Browse();

    std::unique_ptr<Ui::TSqliteLogonForm> m_ui;
};
