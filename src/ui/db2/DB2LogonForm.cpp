/*
 * Binds the DB2 logon page's generated controls to a TDB2DBLogonOption. LoadControls copies the
 * option into the controls, SaveControls copies them back, and ValidateInput checks the required
 * fields. The caption of the checked protocol radio button is what gets stored as the protocol.
 * Whether that caption contains "TCP" decides if the host and port fields are shown and required.
 * The link label opens the CLI driver folder dialog, which the form owns.
 */
#include "ui/db2/DB2LogonForm.h"

#include "app/AppException.h"
#include "db/LogonParamUtil.h"
#include "db/db2/DB2DBLogonOption.h"
#include "ui/db2/ConfigCliDlg.h"
#include "ui/UiGuard.h"
#include "ui_DB2LogonForm.h"

namespace {

// Narrows the base option to the DB2 option, throwing with the option's real class name when it is
// of another kind.
TDB2DBLogonOption &DB2Option(TDBLogonOption &option)
{
    auto *db2 = dynamic_cast<TDB2DBLogonOption *>(&option);
    if (!db2)
        throw AppException(QStringLiteral("Cast Error: TDBLogonOption to TDB2DBLogonOption, Real type: ")
                           + option.ClassName());
    return *db2;
}

} // namespace

TDB2LogonForm::TDB2LogonForm(QObject *owner)
    : TDBLogonForm(owner)
    , m_ui(std::make_unique<Ui::TDB2LogonForm>())
{
    m_ui->setupUi(this);
    MakePortEdit(m_ui->edtPort);
    // Preset database text, replaced by the stored database when LoadControls runs.
    m_ui->edtServer->setEditText(QStringLiteral("sample"));
    // Parented to the form, so Qt deletes it with the form. m_configCli is set for the form's
    // whole life, which ConfigCliDlg relies on.
    m_configCli = new TConfigCliDlg(this);
    connect(m_ui->rbTCPIP, &QRadioButton::toggled, this, &TDB2LogonForm::ProtocolChanged);
    connect(m_ui->JvLinkLabel1, &QLabel::linkActivated, this, [this] { m_configCli->Execute(); });
    ProtocolChanged();
}

TDB2LogonForm::~TDB2LogonForm() = default;

void TDB2LogonForm::ConnectionChanged()
{
    FillRecentList();
}

QString TDB2LogonForm::Protocol() const
{
    // Returns the checked button's caption, or an empty string when neither is checked, which
    // UsesTcp then treats as not TCP.
    return m_ui->rbStandard->isChecked() ? m_ui->rbStandard->text()
           : m_ui->rbTCPIP->isChecked()  ? m_ui->rbTCPIP->text()
                                         : QString();
}

bool TDB2LogonForm::UsesTcp() const
{
    // A substring test on the caption, so a caption such as TCP/IP selects the host and port
    // fields.
    return Protocol().contains(QStringLiteral("TCP"));
}

void TDB2LogonForm::ProtocolChanged()
{
    const bool tcp = UsesTcp();
    for (QWidget *widget : {static_cast<QWidget *>(m_ui->lblHostname), static_cast<QWidget *>(m_ui->edtHostname),
                            static_cast<QWidget *>(m_ui->lblPort), static_cast<QWidget *>(m_ui->edtPort)})
        widget->setVisible(tcp);
}

bool TDB2LogonForm::ValidateInput()
{
    // The checks run in this order and stop at the first empty field, which Reject reports. Host
    // and port are checked only when TCP is chosen.
    const bool tcp = UsesTcp();
    if (tcp && m_ui->edtHostname->text().isEmpty())
        return Reject(m_ui->edtHostname, QStringLiteral("Please input Hostname."));
    if (tcp && m_ui->edtPort->text().isEmpty())
        return Reject(m_ui->edtPort, QStringLiteral("Please input Port."));
    if (m_ui->edtServer->currentText().isEmpty())
        return Reject(m_ui->edtServer, QStringLiteral("Please input Database."));
    if (m_ui->edtUsername->text().isEmpty())
        return Reject(m_ui->edtUsername, QStringLiteral("Please input Username."));
    if (m_ui->edtPassword->text().isEmpty())
        return Reject(m_ui->edtPassword, QStringLiteral("Please input edtPassword."));
    return true;
}

void TDB2LogonForm::LoadControls(TDBLogonOption &option)
{
    TDB2DBLogonOption &db2 = DB2Option(option);
    bool isNumber = false;
    // The stored port must parse as an integer after trimming, or loading throws before any
    // control is changed. For example, " 50000 " loads as 50000, while an empty port throws.
    const int port = db2.Port.trimmed().toInt(&isNumber);
    if (!isNumber)
        throw AppException(QStringLiteral("'") + db2.Port + QStringLiteral("' is not a valid integer value"));
    m_ui->edtUsername->setText(db2.Username);
    m_ui->edtPassword->setText(db2.Password);
    m_ui->chkSavePassword->setChecked(db2.SavePassword);
    m_ui->edtServer->setEditText(db2.Database);
    m_ui->rbTCPIP->setChecked(db2.Protocol == m_ui->rbTCPIP->text());
    m_ui->rbStandard->setChecked(db2.Protocol == m_ui->rbStandard->text());
    m_ui->edtHostname->setText(db2.Hostname);
    m_ui->edtPort->setText(QString::number(port));
    m_ui->chkUseUnicode->setChecked(LogonParamUtil::TextToBool(db2.UseUnicode, false));
    // Applied again because toggled is emitted only when a button's state actually changes.
    ProtocolChanged();
}

void TDB2LogonForm::SaveControls(TDBLogonOption &option)
{
    TDB2DBLogonOption &db2 = DB2Option(option);
    db2.Username = m_ui->edtUsername->text();
    db2.Password = m_ui->edtPassword->text();
    db2.SavePassword = m_ui->chkSavePassword->isChecked();
    db2.Database = m_ui->edtServer->currentText();
    db2.Protocol = Protocol();
    db2.Hostname = m_ui->edtHostname->text();
    // The port is normalised through toInt: "007" is saved as "7", and text that does not parse is
    // saved as "0".
    db2.Port = QString::number(m_ui->edtPort->text().toInt());
    // Saved as the literal text True or False.
    db2.UseUnicode = m_ui->chkUseUnicode->isChecked() ? QStringLiteral("True") : QStringLiteral("False");
}
