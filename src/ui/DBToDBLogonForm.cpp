/*
 * Shows the logon pages of the source and target sides in one dialog, with one tab each. It
 * borrows each side's existing logon page and hands it back when the dialog is destroyed. Ok
 * accepts only once both sides are connected; otherwise it switches to the first unconnected
 * side's tab and says so. ShowAndCheck runs the dialog modally and reports whether both sides are
 * connected.
 */
#include "ui/DBToDBLogonForm.h"

#include "app/AppException.h"
#include "db/DBLogon.h"
#include "db/DBObjectFactory.h"
#include "db/UniConnection.h"
#include "ui/DBLogonForm.h"
#include "ui/HelpViewer.h"
#include "ui/UiGuard.h"

#include <QDialogButtonBox>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

TDBToDBLogonForm::TDBToDBLogonForm(TDBObjectFactory *source, TDBObjectFactory *dest, QWidget *parent)
    : QDialog(parent)
    , m_source(source)
    , m_dest(dest)
{
    setObjectName(QStringLiteral("DBToDBLogonForm"));
    setWindowTitle(QStringLiteral("Lumenbridge Logon"));
    m_pages = new QTabWidget(this);
    m_pages->setObjectName(QStringLiteral("pgcDB"));
    auto *sourceTab = new QWidget(m_pages);
    sourceTab->setObjectName(QStringLiteral("tsSource"));
    auto *destTab = new QWidget(m_pages);
    destTab->setObjectName(QStringLiteral("tsDest"));
    m_pages->addTab(sourceTab, QString());
    m_pages->addTab(destTab, QString());

    auto *buttons = new QDialogButtonBox(this);
    auto *ok = buttons->addButton(QDialogButtonBox::Ok);
    ok->setText(QStringLiteral("Ok"));
    ok->setObjectName(QStringLiteral("btConnect"));
    auto *cancel = buttons->addButton(QDialogButtonBox::Cancel);
    cancel->setObjectName(QStringLiteral("btCancel"));
    auto *help = buttons->addButton(QDialogButtonBox::Help);
    help->setObjectName(QStringLiteral("btnHelp"));
    connect(ok, &QPushButton::clicked, this, &TDBToDBLogonForm::Ok);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(help, &QPushButton::clicked, this, &TDBToDBLogonForm::Help);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_pages, 1);
    layout->addWidget(buttons);

    // The pages are embedded only after m_pages and the buttons exist, because EmbedForm sets the
    // tab captions on m_pages.
    m_sourceForm = EmbedForm(m_source, sourceTab, QStringLiteral(" (Source)"));
    m_destForm = EmbedForm(m_dest, destTab, QStringLiteral(" (Target)"));
    // The page's own Connect is the default button while its tab is shown.
    ok->setAutoDefault(false);
}

TDBToDBLogonForm::~TDBToDBLogonForm()
{
    // The pages belong to the logons: hand them back before the tabs go.
    for (TDBLogonForm *form : {m_sourceForm, m_destForm}) {
        if (form) {
            form->hide();
            // Unparenting keeps Qt from deleting the page along with its tab.
            form->setParent(nullptr);
        }
    }
}

TDBLogonForm *TDBToDBLogonForm::EmbedForm(TDBObjectFactory *factory, QWidget *tab, const QString &suffix)
{
    // A side without a factory or logon keeps an empty tab and a null page, which the other
    // methods check for.
    if (!factory || !factory->GetLogon())
        return nullptr;
    auto *form = dynamic_cast<TDBLogonForm *>(factory->GetLogon()->GetLogonForm());
    if (!form)
        throw AppException(QStringLiteral("The logon dialog of ") + factory->GetKindName()
                           + QStringLiteral(" is not a logon page."));
    auto *layout = new QVBoxLayout(tab);
    layout->setContentsMargins(0, 0, 0, 0);
    form->setParent(tab);
    // Qt::Widget turns a page that may have been shown as a window into a plain child widget.
    form->setWindowFlags(Qt::Widget);
    layout->addWidget(form);
    // Multi-logon mode also finds and wires the page's buttons on first use and resets it to "Not
    // Connected.".
    form->SetFormUseMode(TDBLogonForm::fumMultiLogon);
    form->show();
    // For example, an Oracle source gives the caption "Oracle (Source)".
    m_pages->setTabText(m_pages->indexOf(tab), ProviderName(factory) + suffix);
    return form;
}

bool TDBToDBLogonForm::IsConnected(TDBObjectFactory *factory) const
{
    return factory && factory->IsConnected();
}

QString TDBToDBLogonForm::ProviderName(TDBObjectFactory *factory) const
{
    return factory && factory->GetConnection() ? factory->GetConnection()->providerName() : QString();
}

void TDBToDBLogonForm::showEvent(QShowEvent *event)
{
    // Each page reads its connection again, since a side may have been connected or disconnected
    // since the dialog was last shown.
    for (TDBLogonForm *form : {m_sourceForm, m_destForm}) {
        if (form)
            form->RefreshState();
    }
    QDialog::showEvent(event);
    // qobject_cast of a null page gives null, so a missing page just gets no focus.
    if (auto *form = qobject_cast<TDBLogonForm *>(m_pages->currentIndex() == 0 ? m_sourceForm : m_destForm))
        form->FocusFirstEmptyField();
}

bool TDBToDBLogonForm::ShowAndCheck()
{
    exec();
    // Only the connections decide the result: closing with Cancel still gives true when both sides
    // are connected.
    return IsConnected(m_source) && IsConnected(m_dest);
}

void TDBToDBLogonForm::Ok()
{
    // The source is checked first, so when neither side is connected the source tab is shown.
    if (!IsConnected(m_source)) {
        m_pages->setCurrentIndex(0);
        UiGuard::ShowMessage(this, QStringLiteral("Please log on to source ") + ProviderName(m_source));
        return;
    }
    if (!IsConnected(m_dest)) {
        m_pages->setCurrentIndex(1);
        UiGuard::ShowMessage(this, QStringLiteral("Please log on to target ") + ProviderName(m_dest));
        return;
    }
    accept();
}

// The page of the kind on the active tab (the tab's caption also names the
// side, which has no page of its own).
void TDBToDBLogonForm::Help()
{
    TDBLogonForm *form = m_pages->currentIndex() == 0 ? m_sourceForm : m_destForm;
    if (form)
        form->Help();
    else
        THelpViewer::ShowPage(QStringLiteral("index.html"), this);
}
