/*
 * A modal dialog edits the SSH tunnel part of a logon option. Execute copies the option into the
 * widgets through LoadFrom, runs the dialog, and writes the widgets back through SaveTo only when
 * OK is accepted. Accept holds the dialog open while the tunnel is on and the host or the user
 * name is blank. The tunnel checkbox drives UpdateEnabled, which enables or disables every other
 * field together.
 */
#include "ui/SSHSettingsDlg.h"

#include "db/DBLogonOption.h"
#include "db/SSHConnectionOption.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QIntValidator>
#include <QLineEdit>
#include <QMessageBox>
#include <QVBoxLayout>

namespace {

QLineEdit *NewEdit(QWidget *parent, const QString &name)
{
    auto *edit = new QLineEdit(parent);
    edit->setObjectName(name);
    // The field is at least about 32 average characters wide in its own font.
    edit->setMinimumWidth(edit->fontMetrics().averageCharWidth() * 32);
    return edit;
}

} // namespace

TSSHSettingsDlg::TSSHSettingsDlg(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("SSHSettingsDlg"));
    setWindowTitle(QStringLiteral("SSH Tunnel"));
    m_useSSH = new QCheckBox(QStringLiteral("&Use SSH tunnel"), this);
    m_useSSH->setObjectName(QStringLiteral("chkUseSSH"));
    m_host = NewEdit(this, QStringLiteral("edtSSHHost"));
    m_port = NewEdit(this, QStringLiteral("edtSSHPort"));
    // The validator holds the port to 1..65535 but still lets the field be empty. The placeholder
    // shows 22, the value that SaveTo stores for empty text.
    m_port->setValidator(new QIntValidator(1, 65535, m_port));
    m_port->setPlaceholderText(QStringLiteral("22"));
    m_user = NewEdit(this, QStringLiteral("edtSSHUserName"));
    m_password = NewEdit(this, QStringLiteral("edtSSHPassword"));
    m_password->setEchoMode(QLineEdit::Password);
    m_savePassword = new QCheckBox(QStringLiteral("&Save Password"), this);
    m_savePassword->setObjectName(QStringLiteral("chkSSHSavePassword"));

    auto *form = new QFormLayout;
    form->addRow(m_useSSH);
    form->addRow(QStringLiteral("SSH &Host"), m_host);
    form->addRow(QStringLiteral("SSH &Port"), m_port);
    form->addRow(QStringLiteral("&User Name"), m_user);
    form->addRow(QStringLiteral("Pass&word"), m_password);
    form->addRow(m_savePassword);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &TSSHSettingsDlg::Accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(m_useSSH, &QCheckBox::toggled, this, &TSSHSettingsDlg::UpdateEnabled);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(buttons);
    // The checkbox starts unchecked and no toggled signal has fired yet, so this call disables the
    // fields from the start.
    UpdateEnabled();
}

bool TSSHSettingsDlg::Execute(TDBLogonOption &option)
{
    LoadFrom(option);
    if (exec() != QDialog::Accepted)
        return false;
    SaveTo(option);
    return true;
}

void TSSHSettingsDlg::LoadFrom(const TDBLogonOption &option)
{
    m_useSSH->setChecked(option.UseSSH);
    // When the option has no SSH part, only the checkbox is set, and the fields keep whatever they
    // held before.
    if (const TSSHConnectionOption *ssh = option.SSHOption.get()) {
        m_host->setText(ssh->SSHHost);
        // A port of 0 or below shows as empty text, so the placeholder 22 appears instead.
        m_port->setText(ssh->SSHPort > 0 ? QString::number(ssh->SSHPort) : QString());
        m_user->setText(ssh->SSHUserName);
        m_password->setText(ssh->SSHPassword);
        m_savePassword->setChecked(ssh->SSHSavePassword);
    }
    // setChecked emits toggled only when the state changes, so this call keeps the fields in step
    // even when the checkbox value stays the same.
    UpdateEnabled();
}

void TSSHSettingsDlg::SaveTo(TDBLogonOption &option) const
{
    option.UseSSH = m_useSSH->isChecked();
    // The SSH part is created when it is missing, so the fields are stored even when the tunnel is
    // switched off.
    if (!option.SSHOption)
        option.SSHOption = std::make_unique<TSSHConnectionOption>();
    TSSHConnectionOption &ssh = *option.SSHOption;
    ssh.SSHHost = m_host->text().trimmed();
    // Empty text becomes port 22. Any other text is read as a number, for example "2222" becomes
    // 2222.
    ssh.SSHPort = m_port->text().isEmpty() ? 22 : m_port->text().toInt();
    // The host and the user name are trimmed, but the password is stored exactly as typed.
    ssh.SSHUserName = m_user->text().trimmed();
    ssh.SSHPassword = m_password->text();
    ssh.SSHSavePassword = m_savePassword->isChecked();
}

void TSSHSettingsDlg::Accept()
{
    if (m_useSSH->isChecked()) {
        // The host is checked first, so when both fields are blank the host warning shows and the
        // host field gets focus.
        QLineEdit *missing = m_host->text().trimmed().isEmpty() ? m_host
                             : m_user->text().trimmed().isEmpty() ? m_user
                                                                  : nullptr;
        if (missing) {
            QMessageBox::warning(this, windowTitle(),
                                 missing == m_host ? QStringLiteral("Please input SSH Host.")
                                                   : QStringLiteral("Please input SSH User Name."));
            missing->setFocus();
            // Returning without accept() leaves the dialog open for correction.
            return;
        }
    }
    // With the tunnel off there are no checks, and the fields are saved as they stand.
    accept();
}

void TSSHSettingsDlg::UpdateEnabled()
{
    // The casts give the brace list a single element type, QWidget*, so it can be deduced as an
    // initializer list.
    for (QWidget *widget : {static_cast<QWidget *>(m_host), static_cast<QWidget *>(m_port),
                            static_cast<QWidget *>(m_user), static_cast<QWidget *>(m_password),
                            static_cast<QWidget *>(m_savePassword)})
        widget->setEnabled(m_useSSH->isChecked());
}
