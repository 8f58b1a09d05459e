#pragma once

#include "db/DBLogonFormInterface.h"

#include <QWidget>

class QComboBox;
class QLabel;
class QPushButton;
class QLineEdit;

// The logon page of one database kind. It edits the side's logon option,
// connects the side's connection (through the SSH tunnel when the option
// says so), shows the connection state and keeps the list of recently used
// profiles. Each kind's page derives from it and names its controls as the
// base expects: lblConnect, btnConnect, btnHelp, cbbRecentDatabases and,
// where the kind can use a tunnel, btnSSH.
class TDBLogonForm : public QWidget, public IDBLogonForm
{
    Q_OBJECT

public:
    enum TFormUseMode { fumConfig, fumSingleLogon, fumMultiLogon, fumSwitchLogon };
    enum class TConnectState { Connecting, Connected, NotConnected, Failed };

    explicit TDBLogonForm(QObject *owner = nullptr);
    ~TDBLogonForm() override;

    void SetTunnel(TSSHConnection *tunnel) override { m_tunnel = tunnel; }
    void SetLogonOption(TDBLogonOption *option) override { m_option = option; }
    // Stores the connection, then ConnectionChanged.
    void SetConnection(TDbConnection *connection) override;
    TDbConnection *Connection() const { return m_connection; }
    TSSHConnection *SSHConnection() const { return m_tunnel; }
    TDBLogonOption *DBLogonOption() const { return m_option; }

    // Finds the status label and the buttons (raising "Can not find '<name>'
    // in '<form>'" for a missing one), wires them and shows "Not Connected.".
    void SetFormUseMode(TFormUseMode mode);
    TFormUseMode FormUseMode() const { return m_useMode; }
    // Connected when the connection is open, else not connected.
    void RefreshState();
    TConnectState State() const { return m_state; }

    // The "Connect" button. Raises the connection's error, followed by
    // GetConnectFailureHint, when the connection cannot be opened; an input
    // check that fails shows its message and answers without raising.
    void Connect();
    // The help page of the connection's kind.
    void Help();
    // Puts the focus on the first empty input of the page (on Connect when
    // everything is filled in).
    void FocusFirstEmptyField();
    // The help page name: the provider name in lower case + "_logon.html".
    QString HelpTopic() const;

protected:
    virtual void ConnectionChanged() = 0;
    // Opens the tunnel when the option uses SSH, then the connection.
    virtual void OpenConnection();
    virtual bool ValidateInput() = 0;
    virtual void BeforeConnect() {}
    virtual QString GetConnectFailureHint() const { return QString(); }
    virtual void LoadControls(TDBLogonOption &option) = 0;
    virtual void SaveControls(TDBLogonOption &option) = 0;

    // Fills cbbRecentDatabases with the stored profiles and loads the last
    // one used on this side (or the first).
    void FillRecentList();
    // "Source" or "Dest" when both sides have their own factory, else empty.
    QString Role() const;
    // Shows the message of a failed input check and puts the focus on the
    // control; answers false.
    bool Reject(QWidget *control, const QString &message);
    // The control of that name; raises when the form has none.
    template <class T>
    T *Control(const QString &name) const
    {
        T *control = findChild<T *>(name);
        if (!control)
            RaiseMissingControl(name);
        return control;
    }
    // Text of a line edit that holds a port: empty, or the number.
    static void MakePortEdit(QLineEdit *edit);

private:
    [[noreturn]] void RaiseMissingControl(const QString &name) const;
    void ShowState(TConnectState state);
    void LoadProfile(const QString &name);
    void OpenInBackground();
    void ConnectThroughTunnel();
    void EditTunnel();
    void UpdateTunnelCaption();

    TFormUseMode m_useMode = fumMultiLogon;
    TConnectState m_state = TConnectState::NotConnected;
    TDbConnection *m_connection = nullptr;
    TSSHConnection *m_tunnel = nullptr;
    TDBLogonOption *m_option = nullptr;
    QLabel *m_status = nullptr;
    QPushButton *m_connect = nullptr;
    QPushButton *m_tunnelButton = nullptr;
    QComboBox *m_recent = nullptr;
    bool m_wired = false;
};
