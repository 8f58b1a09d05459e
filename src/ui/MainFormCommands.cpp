// The main window's commands: logon and logoff, the browsers' data views,
// SQL windows, conversions and the information windows.
#include "app/AppSettings.h"
#include "app/Settings.h"
#include "db/DBDictionary.h"
#include "db/DBObjectFactory.h"
#include "db/UniConnection.h"
#include "ui/DBConvertFormManager.h"
#include "ui/DBFacade.h"
#include "ui/DBInfoDlg.h"
#include "ui/DBObjectView.h"
#include "ui/DBToDBLogonForm.h"
#include "ui/DialogFactory.h"
#include "ui/MainForm.h"
#include "ui/SqlForm.h"
#include "ui/UiGuard.h"
#include "ui/Workspace.h"
#include "wizard/WizardLauncher.h"

#include <QAction>
#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMenu>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QUrl>

void TMainForm::CreateChildren()
{
    // Built in dependency order: the facades and the form manager take the factories, which may be
    // null, and the workspace takes the form manager.
    m_dialogFactory = std::make_unique<TDialogFactory>(this);
    m_sourceFacade = std::make_unique<TDBFacade>(m_sourceFactory);
    m_targetFacade = std::make_unique<TDBFacade>(m_targetFactory);
    m_formManager = std::make_unique<TDBConvertFormManager>(this, m_childArea, m_pgcChild, m_sourceFactory,
                                                            m_targetFactory);
    m_workspace = std::make_unique<TWorkspace>(m_formManager.get());
    // A kind without a logon page still lets the window open; Logon then
    // reports what is missing.
    UiGuard::Run([this] { m_logonDialog = new TDBToDBLogonForm(m_sourceFactory, m_targetFactory, this); });
}

void TMainForm::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    // Only the first show schedules start-up; later shows do nothing.
    if (m_shownOnce)
        return;
    m_shownOnce = true;
    // After the window is on the screen, so the logon dialog comes up over it.
    if (m_logonOnShow)
        QTimer::singleShot(0, this, &TMainForm::StartUp);
}

void TMainForm::StartUp()
{
    // The window may have been hidden again before the queued call ran.
    if (!isVisible())
        return;
    // Logon is offered when either side lacks a connection.
    if (!m_sourceFacade->IsConnected() || !m_targetFacade->IsConnected())
        UiGuard::Run([this] { Logon(); });
}

bool TMainForm::Logon()
{
    // Created here when the attempt in CreateChildren failed; a failure now propagates to the
    // caller.
    if (!m_logonDialog)
        m_logonDialog = new TDBToDBLogonForm(m_sourceFactory, m_targetFactory, this);
    // A false result leaves the window's state untouched.
    if (!m_logonDialog->ShowAndCheck())
        return false;
    // Actions are enabled first, then the views attach, and then the tab texts and caption read
    // the new connections.
    SetLoggedOnState(true);
    AttachViews();
    UpdateCaption();
    // The start dialog is shown only when the launch setting is on.
    if (TAppSettings::ShowLaunch())
        m_dialogFactory->ShowStartDialogOnce();
    return true;
}

void TMainForm::AttachViews()
{
    m_sourceView->Attach(m_sourceFactory);
    // Tab 0 is the source page and tab 1 the target page, in the order CreateLayout adds them.
    m_pgDBs->setTabText(0, SideKind(Source) + QStringLiteral(" (Source)"));
    m_targetView->Attach(m_targetFactory);
    m_pgDBs->setTabText(1, SideKind(Target) + QStringLiteral(" (Target)"));
}

bool TMainForm::Logoff()
{
    // Evaluation stops at the first failure. If the source fails, the target is not logged off. If
    // the target fails, the source is already off, yet the window keeps its logged-on state.
    if (!m_sourceFacade->Logoff() || !m_targetFacade->Logoff())
        return false;
    SetLoggedOnState(false);
    m_sourceView->Clear();
    m_targetView->Clear();
    m_pgDBs->setTabText(0, QStringLiteral("Source DB"));
    m_pgDBs->setTabText(1, QStringLiteral("Target DB"));
    setWindowTitle(QStringLiteral("Lumenbridge -- Not Logged On"));
    m_formManager->CloseAllChildren();
    return true;
}

void TMainForm::SetLoggedOnState(bool loggedOn)
{
    m_loggedOn = loggedOn;
    // Only actions parented directly to the window are touched. Unnamed actions and actExit are
    // skipped, and actLogon takes the opposite state of the others.
    for (QAction *action : findChildren<QAction *>(Qt::FindDirectChildrenOnly)) {
        const QString name = action->objectName();
        if (name.isEmpty() || name == QLatin1String("actExit"))
            continue;
        action->setEnabled(name == QLatin1String("actLogon") ? !loggedOn : loggedOn);
    }
    // std::as_const keeps the range loop from detaching the list.
    for (QWidget *control : std::as_const(m_loggedOnControls))
        control->setEnabled(loggedOn);
    m_openSessionMenu->setEnabled(loggedOn);
}

QString TMainForm::SideKind(TSide side) const
{
    TDBObjectFactory *factory = Factory(side);
    return factory && factory->GetConnection() ? factory->GetConnection()->providerName() : QString();
}

QString TMainForm::SidePrefix(TSide side) const
{
    // For example, a source provider named X gives "Source X:", and an empty kind gives "Source
    // :".
    return (side == Source ? QStringLiteral("Source ") : QStringLiteral("Target ")) + SideKind(side)
           + QLatin1Char(':');
}

void TMainForm::UpdateCaption()
{
    setWindowTitle(QStringLiteral("Lumenbridge -- Source ") + SideKind(Source) + QStringLiteral(": ")
                   + m_sourceFacade->GetConnectionCaption() + QStringLiteral("  Target ") + SideKind(Target)
                   + QStringLiteral(": ") + m_targetFacade->GetConnectionCaption());
}

void TMainForm::ViewTableData(TSide side)
{
    TDBObjectView *view = ObjectView(side);
    const QString object = view->GetSelectedObject();
    if (object.isEmpty()) {
        UiGuard::ShowMessage(this, QStringLiteral("Please select a ") + SideKind(side) + QStringLiteral(" table or view."));
        return;
    }
    TDBObjectFactory *factory = Factory(side);
    // The side's dictionary qualifies the selected name with the schema shown in the view.
    const QString sql = QStringLiteral("select * from ") + factory->GetDictionary()->QualifiedName(view->GetSchema(), object);
    OpenSqlWindowWithText(side, sql);
}

TSqlForm *TMainForm::OpenSqlWindowWithText(TSide side, const QString &sql)
{
    return side == Source ? m_formManager->OpenSourceSqlWithText(sql, SidePrefix(side))
                          : m_formManager->OpenTargetSqlWithText(sql, SidePrefix(side));
}

TSqlForm *TMainForm::OpenSqlQuery(TSide side)
{
    return side == Source ? m_formManager->OpenSourceQuery(SidePrefix(side))
                          : m_formManager->OpenTargetQuery(SidePrefix(side));
}

TSqlForm *TMainForm::OpenSqlFile(TSide side, const QString &fileName)
{
    return side == Source ? m_formManager->OpenSourceSqlFile(fileName, SidePrefix(side))
                          : m_formManager->OpenTargetSqlFile(fileName, SidePrefix(side));
}

void TMainForm::AskAndOpenSqlFile(TSide side)
{
    QFileDialog dialog(this, QStringLiteral("Open Sql File"));
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setDefaultSuffix(QStringLiteral("sql"));
    dialog.setNameFilter(QStringLiteral("Sql File (*.sql)"));
    // Only the first selected file is opened; a cancelled dialog does nothing.
    if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty())
        OpenSqlFile(side, dialog.selectedFiles().constFirst());
}

namespace {

// The open dialog of each kind's session files: filter and default extension.
struct TSessionFileFilter {
    const char *kind;
    const char *filter;
    const char *extension;
};

// The kinds match those in the command tables of the main window.
const TSessionFileFilter kSessionFilters[] = {
    {"TableToTable", "Import Table Session File (*.uld)", "uld"},
    {"QueryToTable", "Import Qeury Session File (*.ulq)", "ulq"},
    {"TableSetToTable", "Import Similar Tables Session File (*.uls)", "uls"},
    {"TableSetToTableSet", "Import All Tables Session File (*.ula)", "ula"},
};

} // namespace

void TMainForm::StartWizard(const QString &sessionKind, const QString &caption)
{
    Q_UNUSED(caption);
    UiGuard::Run([this, &sessionKind] { WizardLauncher::RunNewSession(sessionKind, this); });
    // Once Run returns, the main window is raised and activated again.
    raise();
    activateWindow();
}

QString TMainForm::AskSessionFile(const QString &sessionKind)
{
    QFileDialog dialog(this, QStringLiteral("Open Session"));
    dialog.setFileMode(QFileDialog::ExistingFile);
    // An unknown kind leaves the dialog without a filter or a default suffix.
    for (const TSessionFileFilter &filter : kSessionFilters) {
        if (sessionKind == QLatin1String(filter.kind)) {
            dialog.setNameFilter(QString::fromLatin1(filter.filter));
            dialog.setDefaultSuffix(QString::fromLatin1(filter.extension));
        }
    }
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return QString();
    return dialog.selectedFiles().constFirst();
}

void TMainForm::OpenSessionFile(const QString &sessionKind, const QString &fileName)
{
    // A given file name skips the dialog; an empty answer from the dialog means cancel.
    const QString file = fileName.isEmpty() ? AskSessionFile(sessionKind) : fileName;
    if (file.isEmpty())
        return;
    UiGuard::Run([this, &file] { WizardLauncher::RunSessionFile(file, this); });
    raise();
    activateWindow();
}

void TMainForm::ShowDatabaseInformation()
{
    TDBInfoDlg dialog(this);
    // Both sides' information goes into one dialog, source first.
    dialog.Fill(m_sourceFacade->GetDBInfo(), m_targetFacade->GetDBInfo());
    dialog.exec();
}

void TMainForm::ShowStartDialog()
{
    m_dialogFactory->ShowStartDialog();
}

void TMainForm::OpenExceptionFile()
{
    QString fileName;
    // When Run reports false, the command ends without opening anything.
    if (!UiGuard::Run([&fileName] { fileName = Settings::ExceptionLogFile(); }))
        return;
    // A missing log file leads to a message with its native path instead.
    if (!QFileInfo::exists(fileName)) {
        UiGuard::ShowMessage(this, QStringLiteral("No exception has been logged yet (\"")
                                       + QDir::toNativeSeparators(fileName) + QStringLiteral("\")."));
        return;
    }
    // Opens the log with the system's handler for its file type.
    QDesktopServices::openUrl(QUrl::fromLocalFile(fileName));
}
