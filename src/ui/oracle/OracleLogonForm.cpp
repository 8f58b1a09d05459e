/*
 * Binds the Oracle logon page's controls to a TOracleDBLogonOption. Both protocols share the
 * option's one Database field. With OCI it holds the alias picked or typed in the alias list,
 * which is filled from GetOCIAliases. Otherwise it holds the database typed next to the server and
 * port. ProtocolChanged runs on construction, on each OCI toggle and after loading; it shows the
 * chosen protocol's fields and refills the aliases when OCI is chosen.
 */
#include "ui/oracle/OracleLogonForm.h"

#include "app/AppException.h"
#include "db/LogonParamUtil.h"
#include "db/oracle/OracleClientInstall.h"
#include "db/oracle/OracleDBLogonOption.h"
#include "ui_OracleLogonForm.h"

namespace {

// Narrows the base option to the Oracle option, throwing with the option's real class name when it
// is of another kind.
TOracleDBLogonOption &OracleOption(TDBLogonOption &option)
{
    auto *oracle = dynamic_cast<TOracleDBLogonOption *>(&option);
    if (!oracle)
        throw AppException(QStringLiteral("Cast Error: TDBLogonOption to TOracleDBLogonOption, Real type: ")
                           + option.ClassName());
    return *oracle;
}

// The entry equal to the text (without regard to letter case), or none.
void ChooseEntry(QComboBox *list, const QString &text)
{
    // When nothing matches, findText gives -1, so the current entry is cleared rather than left as
    // it was.
    list->setCurrentIndex(list->findText(text, Qt::MatchFixedString));
}

} // namespace

TOracleLogonForm::TOracleLogonForm(QObject *owner)
    : TDBLogonForm(owner)
    , m_ui(std::make_unique<Ui::TOracleLogonForm>())
{
    m_ui->setupUi(this);
    MakePortEdit(m_ui->edtPort);
    connect(m_ui->rbOCI, &QRadioButton::toggled, this, &TOracleLogonForm::ProtocolChanged);
    ProtocolChanged();
}

TOracleLogonForm::~TOracleLogonForm() = default;

void TOracleLogonForm::ConnectionChanged()
{
    FillAliases();
    FillRecentList();
}

void TOracleLogonForm::FillAliases()
{
    // The typed text is saved first and restored after the refill, because clearing the list would
    // otherwise discard it.
    const QString typed = m_ui->cbbAliases->currentText();
    QStringList aliases;
    GetOCIAliases(aliases);
    m_ui->cbbAliases->clear();
    m_ui->cbbAliases->addItems(aliases);
    m_ui->cbbAliases->setEditText(typed);
}

bool TOracleLogonForm::UsesOci() const
{
    return m_ui->rbOCI->isChecked();
}

QString TOracleLogonForm::Protocol() const
{
    return m_ui->rbOCI->isChecked() ? m_ui->rbOCI->text() : m_ui->rbTCP->isChecked() ? m_ui->rbTCP->text() : QString();
}

void TOracleLogonForm::ProtocolChanged()
{
    // Anything other than OCI counts as TCP, including the case where neither button is checked.
    const bool tcp = !UsesOci();
    for (QWidget *widget : {static_cast<QWidget *>(m_ui->lblServer), static_cast<QWidget *>(m_ui->edtServer),
                            static_cast<QWidget *>(m_ui->lblPort), static_cast<QWidget *>(m_ui->edtPort),
                            static_cast<QWidget *>(m_ui->lblDatabase), static_cast<QWidget *>(m_ui->edtDatabase)})
        widget->setVisible(tcp);
    m_ui->lblAliases->setVisible(!tcp);
    m_ui->cbbAliases->setVisible(!tcp);
    // Aliases are reloaded only in OCI mode, so each switch to OCI rereads them from the client.
    if (!tcp)
        FillAliases();
}

bool TOracleLogonForm::ValidateInput()
{
    // User and password are required for both protocols. After that, only the chosen protocol's
    // fields are checked, stopping at the first empty one.
    if (m_ui->edtUsername->text().isEmpty())
        return Reject(m_ui->edtUsername, QStringLiteral("Please input Username"));
    if (m_ui->edtPassword->text().isEmpty())
        return Reject(m_ui->edtPassword, QStringLiteral("Please input Password"));
    if (!UsesOci()) {
        if (m_ui->edtServer->text().isEmpty())
            return Reject(m_ui->edtServer, QStringLiteral("Please input Server IP"));
        if (m_ui->edtPort->text().isEmpty())
            return Reject(m_ui->edtPort, QStringLiteral("Please input Port"));
        if (m_ui->edtDatabase->text().isEmpty())
            return Reject(m_ui->edtDatabase, QStringLiteral("Please input Database"));
        return true;
    }
    if (m_ui->cbbAliases->currentText().isEmpty())
        return Reject(m_ui->cbbAliases, QStringLiteral("Please select or input Database"));
    return true;
}

QString TOracleLogonForm::GetConnectFailureHint() const
{
    // The hint is given only for OCI with an empty OracleHome. The leading CR LF separates it from
    // any text placed before it.
    if (UsesOci() && OracleHome().isEmpty())
        return QStringLiteral("\r\nCan not connect with protocol \"OCI Connect\", please try with protocol "
                              "\"TCP/IP Connect\".");
    return QString();
}

void TOracleLogonForm::LoadControls(TDBLogonOption &option)
{
    TOracleDBLogonOption &oracle = OracleOption(option);
    m_ui->edtUsername->setText(oracle.Username);
    m_ui->edtServer->setText(oracle.Server);
    m_ui->edtPassword->setText(oracle.Password);
    m_ui->chkSavePassword->setChecked(oracle.SavePassword);
    m_ui->rbOCI->setChecked(oracle.Protocol == m_ui->rbOCI->text());
    m_ui->rbTCP->setChecked(oracle.Protocol == m_ui->rbTCP->text());
    bool isNumber = false;
    const int port = oracle.Port.trimmed().toInt(&isNumber);
    // A missing or non-numeric stored port falls back to 1521 instead of throwing.
    m_ui->edtPort->setText(QString::number(isNumber ? port : 1521));
    // The stored Database goes to the alias list only when the stored protocol equals the OCI
    // caption. Any other value, including an empty one, fills the TCP database edit.
    if (oracle.Protocol != m_ui->rbOCI->text()) {
        m_ui->edtDatabase->setText(oracle.Database);
    } else {
        // A stored alias the client does not list is kept as typed text.
        ChooseEntry(m_ui->cbbAliases, oracle.Database);
        if (m_ui->cbbAliases->currentIndex() < 0)
            m_ui->cbbAliases->setEditText(oracle.Database);
    }
    // A mode that matches no entry, ignoring case, clears the connect-as choice.
    ChooseEntry(m_ui->cbbConnectAs, oracle.Mode);
    m_ui->chkUseUnicode->setChecked(LogonParamUtil::TextToBool(oracle.UseUnicode, false));
    ProtocolChanged();
}

void TOracleLogonForm::SaveControls(TDBLogonOption &option)
{
    TOracleDBLogonOption &oracle = OracleOption(option);
    oracle.Username = m_ui->edtUsername->text();
    oracle.Password = m_ui->edtPassword->text();
    oracle.SavePassword = m_ui->chkSavePassword->isChecked();
    oracle.Protocol = Protocol();
    oracle.Server = m_ui->edtServer->text();
    // The port text is saved exactly as typed, with no normalisation.
    oracle.Port = m_ui->edtPort->text();
    // Only the active protocol's field is saved into Database; the other field's text is dropped.
    oracle.Database = UsesOci() ? m_ui->cbbAliases->currentText() : m_ui->edtDatabase->text();
    oracle.Mode = m_ui->cbbConnectAs->currentText();
    oracle.UseUnicode = LogonParamUtil::BoolToText(m_ui->chkUseUnicode->isChecked());
}
