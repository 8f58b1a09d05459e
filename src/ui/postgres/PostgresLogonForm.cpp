/*
 * Binds the PostgreSQL logon page's controls to a TPostgresDBLogonOption. LoadControls fills the
 * controls from the option, and ValidateInput requires server, port, database and user but not a
 * password. SaveControls writes the values back, trimming surrounding spaces from server, database
 * and user.
 */
#include "ui/postgres/PostgresLogonForm.h"

#include "app/AppException.h"
#include "db/postgres/PostgresDBLogonOption.h"
#include "ui_PostgresLogonForm.h"

namespace {

// Narrows the base option to the PostgreSQL option, throwing with the option's real class name
// when it is of another kind.
TPostgresDBLogonOption &PostgresOption(TDBLogonOption &option)
{
    auto *postgres = dynamic_cast<TPostgresDBLogonOption *>(&option);
    if (!postgres)
        throw AppException(QStringLiteral("Cast Error: TDBLogonOption to TPostgresDBLogonOption, Real type: ")
                           + option.ClassName());
    return *postgres;
}

} // namespace

TPostgresLogonForm::TPostgresLogonForm(QObject *owner)
    : TDBLogonForm(owner)
    , m_ui(std::make_unique<Ui::TPostgresLogonForm>())
{
    m_ui->setupUi(this);
    MakePortEdit(m_ui->edtPort);
}

TPostgresLogonForm::~TPostgresLogonForm() = default;

void TPostgresLogonForm::ConnectionChanged()
{
    FillRecentList();
}

bool TPostgresLogonForm::ValidateInput()
{
    // For the trimmed fields, a value of only spaces counts as empty. The port is checked without
    // trimming.
    if (m_ui->edtServer->text().trimmed().isEmpty())
        return Reject(m_ui->edtServer, QStringLiteral("Please input Server."));
    if (m_ui->edtPort->text().isEmpty())
        return Reject(m_ui->edtPort, QStringLiteral("Please input Port."));
    if (m_ui->edtDatabase->text().trimmed().isEmpty())
        return Reject(m_ui->edtDatabase, QStringLiteral("Please input Database."));
    if (m_ui->edtUsername->text().trimmed().isEmpty())
        return Reject(m_ui->edtUsername, QStringLiteral("Please input Username."));
    return true;
}

void TPostgresLogonForm::LoadControls(TDBLogonOption &option)
{
    TPostgresDBLogonOption &postgres = PostgresOption(option);
    m_ui->edtServer->setText(postgres.Server);
    bool isNumber = false;
    const int port = postgres.Port.trimmed().toInt(&isNumber);
    // A port that does not parse, including an empty one, is shown as the option's default port
    // instead. For example, " 5433 " shows as "5433".
    m_ui->edtPort->setText(isNumber ? QString::number(port) : TPostgresDBLogonOption::DefaultPort());
    m_ui->edtDatabase->setText(postgres.Database);
    m_ui->edtUsername->setText(postgres.Username);
    m_ui->edtPassword->setText(postgres.Password);
    m_ui->chkSavePassword->setChecked(postgres.SavePassword);
}

void TPostgresLogonForm::SaveControls(TDBLogonOption &option)
{
    TPostgresDBLogonOption &postgres = PostgresOption(option);
    postgres.Server = m_ui->edtServer->text().trimmed();
    // The port text is saved exactly as typed.
    postgres.Port = m_ui->edtPort->text();
    postgres.Database = m_ui->edtDatabase->text().trimmed();
    postgres.Username = m_ui->edtUsername->text().trimmed();
    // The password is not trimmed, so any leading or trailing spaces are kept.
    postgres.Password = m_ui->edtPassword->text();
    postgres.SavePassword = m_ui->chkSavePassword->isChecked();
}
