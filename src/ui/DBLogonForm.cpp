/*
 * Base logon page for every database kind. Subclasses supply the controls and the input checks;
 * the base finds the controls by name, wires them once and drives the connect. Connect validates,
 * copies the controls into the logon option, applies the option to the connection (and tunnel),
 * and opens it through TBackgroundCall with the window disabled. After a successful open it saves
 * the profile and records it as this side's last one. The connection, tunnel and option are set
 * from outside. SetFormUseMode must run before the buttons work, and FillRecentList needs the
 * option set to show any profiles.
 */
#include "ui/DBLogonForm.h"

#include "app/AppException.h"
#include "app/DBGlobalStore.h"
#include "app/Log.h"
#include "app/Logger.h"
#include "db/DBLogon.h"
#include "db/DBLogonOption.h"
#include "db/DBObjectFactory.h"
#include "db/SSHConnectionOption.h"
#include "db/UniConnection.h"
#include "db/ssh/SSHConnection.h"
#include "ui/BackgroundCall.h"
#include "ui/HelpViewer.h"
#include "ui/SSHSettingsDlg.h"
#include "ui/UiGuard.h"

#include <QApplication>
#include <QComboBox>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>

namespace {

// Null both for a null factory and for one that is not a TDBObjectFactory.
TDBObjectFactory *FactoryOf(IAppDBObjectFactory *factory)
{
    return dynamic_cast<TDBObjectFactory *>(factory);
}

// Restores the cursor however the connect ends.
struct TBusyCursor {
    TBusyCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~TBusyCursor() { QApplication::restoreOverrideCursor(); }
};

} // namespace

// The owner becomes the parent only when it is a widget; otherwise the page starts without a
// parent.
TDBLogonForm::TDBLogonForm(QObject *owner)
    : QWidget(qobject_cast<QWidget *>(owner))
{
}

TDBLogonForm::~TDBLogonForm() = default;

void TDBLogonForm::SetConnection(TDbConnection *connection)
{
    m_connection = connection;
    ConnectionChanged();
}

void TDBLogonForm::RaiseMissingControl(const QString &name) const
{
    throw AppException(QStringLiteral("Can not find '") + name + QStringLiteral("' in '") + objectName()
                       + QStringLiteral("'"));
}

void TDBLogonForm::SetFormUseMode(TFormUseMode mode)
{
    // Control raises for a missing lblConnect, btnConnect or btnHelp. btnSSH is looked up without
    // raising and stays null on kinds without a tunnel, which every tunnel method checks.
    m_status = Control<QLabel>(QStringLiteral("lblConnect"));
    m_connect = Control<QPushButton>(QStringLiteral("btnConnect"));
    auto *help = Control<QPushButton>(QStringLiteral("btnHelp"));
    m_tunnelButton = findChild<QPushButton *>(QStringLiteral("btnSSH"));
    // The mode can be set several times; m_wired keeps each click connected once, so one press
    // never runs Connect twice.
    if (!m_wired) {
        // Connect raises AppException on failure, so it is run inside UiGuard::Run rather than
        // directly from the slot.
        connect(m_connect, &QPushButton::clicked, this, [this] { UiGuard::Run([this] { Connect(); }); });
        connect(help, &QPushButton::clicked, this, [this] { Help(); });
        if (m_tunnelButton)
            connect(m_tunnelButton, &QPushButton::clicked, this, [this] { EditTunnel(); });
        m_wired = true;
    }
    m_useMode = mode;
    ShowState(TConnectState::NotConnected);
    m_connect->setText(QStringLiteral("&Connect"));
    UpdateTunnelCaption();
}

void TDBLogonForm::RefreshState()
{
    // Reads the connection itself rather than m_state, so a connection opened or closed elsewhere
    // is shown correctly when the page is shown again.
    ShowState(m_connection && m_connection->connected() ? TConnectState::Connected : TConnectState::NotConnected);
}

void TDBLogonForm::ShowState(TConnectState state)
{
    m_state = state;
    // Before SetFormUseMode has found lblConnect, only m_state is updated.
    if (!m_status)
        return;
    QString text;
    QString colour;
    switch (state) {
    case TConnectState::Connecting:
        text = QStringLiteral("Connecting ...");
        break;
    case TConnectState::Connected:
        text = QStringLiteral("Connected.");
        colour = QStringLiteral("green");
        break;
    case TConnectState::NotConnected:
        text = QStringLiteral("Not Connected.");
        break;
    case TConnectState::Failed:
        text = QStringLiteral("Cannot Connect.");
        colour = QStringLiteral("red");
        break;
    }
    m_status->setText(text);
    // Connected shows green and Failed red; the other states clear the style sheet back to the
    // default colour.
    m_status->setStyleSheet(colour.isEmpty() ? QString() : QStringLiteral("color: %1;").arg(colour));
    // Paints at once instead of on a later event loop pass, so "Connecting ..." appears before the
    // connect work starts.
    m_status->repaint();
}

QString TDBLogonForm::Role() const
{
    TDBObjectFactory *source = FactoryOf(DBGlobalStore::SourceDBObjectFactory());
    TDBObjectFactory *dest = FactoryOf(DBGlobalStore::DestDBObjectFactory());
    if (!source || !dest || source == dest)
        return QString();
    // Any connection other than the source's counts as Dest, including a null m_connection.
    return source->GetConnection() == m_connection ? QStringLiteral("Source") : QStringLiteral("Dest");
}

void TDBLogonForm::FillRecentList()
{
    m_recent = Control<QComboBox>(QStringLiteral("cbbRecentDatabases"));
    // Drops the previous activated handler, so refilling does not stack one more profile load per
    // call.
    m_recent->disconnect(this);
    m_recent->clear();
    if (!m_option)
        return;
    QStringList names;
    m_option->GetProfileNames(names);
    m_recent->addItems(names);
    // activated fires only for a user's pick, so setting the index below loads nothing by itself;
    // the load is called explicitly at the end.
    connect(m_recent, &QComboBox::activated, this,
            [this](int index) { UiGuard::Run([this, index] { LoadProfile(m_recent->itemText(index)); }); });
    if (names.isEmpty())
        return;
    const QString last = m_option->ReadLastProfile(Role());
    // A remembered profile that no longer exists falls back to the first. For example, names
    // {"a","b"} with last "c" select index 0 and load "a".
    const int index = names.contains(last) ? names.indexOf(last) : 0;
    m_recent->setCurrentIndex(index);
    // Loads the chosen profile into the option and the controls, just as picking it by hand does.
    UiGuard::Run([this, &names, index] { LoadProfile(names.at(index)); });
}

void TDBLogonForm::LoadProfile(const QString &name)
{
    // The option is loaded first and the controls are then filled from it. The caption is updated
    // last, since the profile may switch SSH on or off or change the host.
    m_option->LoadFromRegistry(name);
    LoadControls(*m_option);
    UpdateTunnelCaption();
}

bool TDBLogonForm::Reject(QWidget *control, const QString &message)
{
    QMessageBox::warning(this, QApplication::applicationDisplayName(), message);
    if (control)
        control->setFocus();
    // Always false, so a ValidateInput can end with "return Reject(control, message)".
    return false;
}

void TDBLogonForm::MakePortEdit(QLineEdit *edit)
{
    // Only whole numbers from 1 to 65535, the TCP port range, pass the validator.
    edit->setValidator(new QIntValidator(1, 65535, edit));
}

void TDBLogonForm::Connect()
{
    // Precondition: SetConnection and SetLogonOption have been called; without them Connect raises
    // instead of using null.
    if (!m_connection || !m_option)
        throw AppException(objectName() + QStringLiteral(" has no connection to log on with."));
    // A failed check has already shown its message through Reject, so the state is not set to
    // Failed.
    if (!ValidateInput())
        return;
    ShowState(TConnectState::Connecting);
    // Created after the state is shown and destroyed on every exit from Connect, including the
    // rethrow from the catch.
    TBusyCursor busy;
    try {
        // Order matters. BeforeConnect runs first, SaveControls copies the controls into the
        // option, and only then is the option applied. The profile is saved only after the open
        // succeeded, so a failed logon leaves the stored profiles untouched.
        BeforeConnect();
        SaveControls(*m_option);
        if (const QString role = Role(); !role.isEmpty())
            m_option->SetSourceSide(role == QLatin1String("Source"));
        // With a tunnel object present the option configures both; whether the tunnel is actually
        // used is decided by UseSSH in OpenConnection.
        if (m_tunnel)
            m_option->AssignToConnectionAndTunnel(*m_connection, *m_tunnel);
        else
            m_option->AssignToConnection(*m_connection);
        OpenInBackground();
        // The profile name is taken from the connection as configured above.
        const QString name = m_option->GetProfileName(*m_connection);
        m_option->SaveToRegistry(name);
        m_option->WriteLastProfile(name, Role());
        TLog::GetLogger()->Debug(m_option->GetDescription());
        ShowState(TConnectState::Connected);
        // A new profile name is appended once; an existing one is only selected.
        if (m_recent && m_recent->findText(name) < 0)
            m_recent->addItem(name);
        if (m_recent)
            m_recent->setCurrentText(name);
    } catch (const std::exception &e) {
        ShowState(TConnectState::Failed);
        // Every std::exception ends in the Failed state and one AppException: the original message
        // followed by the kind's hint, which is empty by default.
        throw AppException(QString::fromUtf8(e.what()) + GetConnectFailureHint());
    }
}

// A server that is slow to answer keeps the window painting meanwhile; the
// dialog takes no input until the connect has ended.
void TDBLogonForm::OpenInBackground()
{
    // Disables the whole window and re-enables it on any exit, including an exception from the
    // open.
    struct TInputOff {
        explicit TInputOff(QWidget *window) : m_window(window) { m_window->setEnabled(false); }
        ~TInputOff() { m_window->setEnabled(true); }
        QWidget *m_window;
    } inputOff(window());
    TBackgroundCall::Run([this] { OpenConnection(); });
}

void TDBLogonForm::OpenConnection()
{
    // An open connection is closed first, so a reconnect uses the settings just assigned.
    if (m_connection->connected())
        m_connection->close();
    // The tunnel must be up before the open, because the tunnel setup redirects the connection's
    // server and port to it.
    if (m_tunnel && m_option->UseSSH)
        ConnectThroughTunnel();
    try {
        m_connection->open();
    } catch (...) {
        // A tunnel without its database connection would only hold a port.
        if (m_tunnel && m_option->UseSSH)
            m_tunnel->Close();
        // Rethrown so Connect shows Failed together with the original error.
        throw;
    }
}

// The side's logon knows how its kind names the server; a form used without
// one points the connection at the tunnel itself.
void TDBLogonForm::ConnectThroughTunnel()
{
    // Looks for the side whose factory owns this connection and lets that side's logon set up the
    // tunnel; the first match ends the search.
    for (IAppDBObjectFactory *side : {DBGlobalStore::SourceDBObjectFactory(), DBGlobalStore::DestDBObjectFactory()}) {
        TDBObjectFactory *factory = FactoryOf(side);
        if (factory && factory->GetLogon() && factory->GetConnection() == m_connection) {
            factory->GetLogon()->ConnectThroughTunnel();
            return;
        }
    }
    m_tunnel->DestPort = m_connection->port();
    m_tunnel->Open();
    m_connection->setServer(QStringLiteral("127.0.0.1"));
    m_connection->setPort(m_tunnel->LocalPort);
}

void TDBLogonForm::EditTunnel()
{
    if (!m_option)
        return;
    TSSHSettingsDlg dialog(this);
    // The caption changes only when the dialog reports success.
    if (dialog.Execute(*m_option))
        UpdateTunnelCaption();
}

void TDBLogonForm::UpdateTunnelCaption()
{
    if (!m_tunnelButton || !m_option)
        return;
    // Both conditions must hold: UseSSH without SSH options shows the plain caption. A host "gw"
    // gives "SSH &Tunnel: gw...", where & marks T as the accelerator.
    const bool on = m_option->UseSSH && m_option->SSHOption;
    m_tunnelButton->setText(on ? QStringLiteral("SSH &Tunnel: %1...").arg(m_option->SSHOption->SSHHost)
                               : QStringLiteral("SSH &Tunnel..."));
}

QString TDBLogonForm::HelpTopic() const
{
    QString provider = m_connection ? m_connection->providerName().toLower() : QString();
    // For example, "SQL Server" becomes "sql server", then "mssql", giving "mssql_logon.html".
    // With no connection the topic is just "_logon.html".
    provider.replace(QStringLiteral("sql server"), QStringLiteral("mssql"));
    return provider + QStringLiteral("_logon.html");
}

void TDBLogonForm::Help()
{
    THelpViewer::ShowPage(QStringLiteral("logon/") + HelpTopic(), this);
}

void TDBLogonForm::FocusFirstEmptyField()
{
    // The focus chain spans the whole window, so the walk starts after the page, skips widgets
    // outside it and stops when it wraps back to the page.
    for (QWidget *widget = nextInFocusChain(); widget && widget != this; widget = widget->nextInFocusChain()) {
        if (!isAncestorOf(widget) || !widget->isVisible() || !widget->isEnabled())
            continue;
        auto *edit = qobject_cast<QLineEdit *>(widget);
        auto *combo = qobject_cast<QComboBox *>(widget);
        // A non-editable combo box is never treated as empty, since the user can only pick from
        // it.
        if ((edit && edit->text().isEmpty()) || (combo && combo->isEditable() && combo->currentText().isEmpty())) {
            widget->setFocus(Qt::TabFocusReason);
            return;
        }
    }
    if (m_connect)
        m_connect->setFocus(Qt::TabFocusReason);
}
