/*
 * Opens the main window's small dialogs and links, each on demand, using the main form it was
 * given. The start dialog hands its two choices back to the main form as callbacks, and
 * m_startDialogShown records that it was opened so the once-only variant can skip it.
 */
#include "ui/DialogFactory.h"

#include "app/App.h"
#include "app/ConvertApp.h"
#include "ui/MainForm.h"
#include "ui/StartTaskDlg.h"
#include "ui/UiGuard.h"

#include <QApplication>
#include <QDesktopServices>
#include <QMessageBox>
#include <QUrl>

const QString TDialogFactory::Homepage = QStringLiteral("https://lumenbridge.example/");
const QString TDialogFactory::SupportEmail = QStringLiteral("support@lumenbridge.example");

void TDialogFactory::ShowStartDialog()
{
    // Set before exec, so the flag is already true while the dialog is open and stays true
    // whatever the user picks.
    m_startDialogShown = true;
    // The first callback starts a wizard for a kind and caption, the second opens a session file
    // of a kind; both forward to the main form.
    TStartTaskDlg dialog(
        [this](const QString &kind, const QString &caption) { m_mainForm->StartWizard(kind, caption); },
        [this](const QString &kind, const QString &fileName) { m_mainForm->OpenSessionFile(kind, fileName); },
        m_mainForm);
    dialog.exec();
}

void TDialogFactory::ShowStartDialogOnce()
{
    if (!m_startDialogShown)
        ShowStartDialog();
}

void TDialogFactory::ShowAbout()
{
    // The version is HTML-escaped because QMessageBox::about renders its text as rich text.
    QMessageBox::about(m_mainForm, QStringLiteral("About Lumenbridge"),
                       QStringLiteral("<h3>Lumenbridge</h3><p>Version %1</p>"
                                      "<p>Copies data from a source database into a target database: tables, "
                                      "queries and whole schemas, with the column mapping, value conversion and "
                                      "error accounting of each run.</p>")
                           .arg(QApplication::applicationVersion().toHtmlEscaped()));
}

void TDialogFactory::CheckUpdate()
{
    // Only shows the running version and where new versions are announced; nothing is fetched.
    QMessageBox box(QMessageBox::Information, QStringLiteral("Upgrade Notify"),
                    QStringLiteral("You are running Lumenbridge %1. This build has no update service; new "
                                   "versions are announced at %2.")
                        .arg(QApplication::applicationVersion(), Homepage),
                    QMessageBox::Ok, m_mainForm);
    box.exec();
}

void TDialogFactory::ShowBatchFileDialog()
{
    UiGuard::Run([this] {
        TApp *app = TApp::InstanceOrNull();
        // dynamic_cast yields null when there is no application instance or it is not a
        // TConvertApp; both cases, and a missing batch-file creator, end in the message below.
        auto *convertApp = dynamic_cast<TConvertApp *>(app);
        if (!convertApp || !convertApp->BatchFileCreator()) {
            UiGuard::ShowMessage(m_mainForm, QStringLiteral("The batch-file dialog is not part of this build."));
            return;
        }
        // An empty name is passed; what it selects is left to the creator.
        convertApp->BatchFileCreator()->ShowDialogFor(QString());
    });
}

void TDialogFactory::OpenHomepage()
{
    QDesktopServices::openUrl(QUrl(Homepage));
}

void TDialogFactory::OpenSupportEmail()
{
    // A mailto address is handed to the desktop's default mail program.
    QDesktopServices::openUrl(QUrl(QStringLiteral("mailto:") + SupportEmail));
}
