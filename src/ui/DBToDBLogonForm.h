#pragma once

#include <QDialog>

class QPushButton;
class QTabWidget;
class TDBLogonForm;
class TDBObjectFactory;

// "Lumenbridge Logon": one tab per side, each holding the logon page of
// that side's kind. The pages belong to the sides' logons; the dialog only
// shows them and hands them back when it is destroyed.
class TDBToDBLogonForm : public QDialog
{
    Q_OBJECT

public:
    TDBToDBLogonForm(TDBObjectFactory *source, TDBObjectFactory *dest, QWidget *parent = nullptr);
    ~TDBToDBLogonForm() override;

    // Shows the dialog modally; true when both connections are open afterwards.
    bool ShowAndCheck();
    // "Ok": closes only when both sides are connected, else names the side
    // still to log on and switches to its tab.
    void Ok();
    void Help();

    TDBLogonForm *SourceForm() const { return m_sourceForm; }
    TDBLogonForm *DestForm() const { return m_destForm; }
    QTabWidget *Pages() const { return m_pages; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    TDBLogonForm *EmbedForm(TDBObjectFactory *factory, QWidget *tab, const QString &suffix);
    bool IsConnected(TDBObjectFactory *factory) const;
    QString ProviderName(TDBObjectFactory *factory) const;

    TDBObjectFactory *m_source;
    TDBObjectFactory *m_dest;
    QTabWidget *m_pages;
    TDBLogonForm *m_sourceForm = nullptr;
    TDBLogonForm *m_destForm = nullptr;
};
