/*
 * Drives one conversion wizard. Build makes the pages, wires their callbacks, and then creates the
 * bundle package, the session, the configuration and the steps. Page callbacks pass through
 * Guarded, which turns exceptions into error reports, and navigation shows one page while hiding
 * another. Run and OpenSessionFile block in a local event loop until CloseAll quits it. For its
 * lifetime the wizard registers its own copy of the conversion kind as the process's current kind.
 */
#include "wizard/ConvertWizard.h"

#include "app/AppException.h"
#include "app/ErrorReporter.h"
#include "app/Log.h"
#include "app/Logger.h"
#include "session/ConvertSession.h"
#include "session/ConvertSessionObjectFactory.h"
#include "session/ConvertTypeOptions.h"
#include "wizard/CheckValuesRun.h"
#include "wizard/ConvertSessionViewConfiguration.h"
#include "wizard/ConvertUIPackage.h"
#include "wizard/ItemMapController.h"
#include "wizard/WizardObjectFactory.h"
#include "wizard/WizardServices.h"
#include "wizard/pages/ConvertDlg.h"
#include "wizard/pages/SummaryDlg.h"

#include <QEventLoop>

// The registered pointer is the wizard's own copy, so it stays valid for as long as the wizard
// exists.
TConvertWizard::TConvertWizard(const TConvertTypeOptions &kind, QWidget *parent)
    : m_kind(TConvertTypeOptions::CopyOf(kind)), m_parent(parent)
{
    WizardServices::SetCurrentConvertType(m_kind.get());
}

TConvertWizard::~TConvertWizard()
{
    // The pages go first: nothing may call into the controllers while they
    // are taken down.
    for (auto &page : m_pages)
        page->disconnect();
    // Pages are cleared before the configuration, and the configuration before the package and
    // session it holds references to. The current kind is only cleared if no later wizard has
    // replaced it.
    m_pages.clear();
    m_configuration.reset();
    m_package.reset();
    m_session.reset();
    if (WizardServices::CurrentConvertType() == m_kind.get())
        WizardServices::SetCurrentConvertType(nullptr);
}

void TConvertWizard::Build()
{
    // The order matters. WirePages needs the page pointers set by CreatePages, BindPackages needs
    // m_package, and the configuration needs both the session and the package. Clearing m_steps
    // keeps a repeated Build from doubling the steps.
    CreatePages();
    WirePages();
    m_package = WizardObjectFactory::NewConvertUIPackage(*m_kind);
    AdjustPackage();
    BindPackages();
    m_session = TConvertSessionObjectFactory::Current().NewSession(*m_kind);
    AdjustSession();
    m_configuration = std::make_unique<TConvertSessionViewConfiguration>(*m_session, *m_package);
    m_steps.clear();
    FillSteps();
    ApplySteps();
}

void TConvertWizard::CreatePages()
{
    CreateSourcePages();
    // N-to-N kinds ask the factory for a "DestSet" page, and other kinds ask for a "Dest" page.
    const QString destRole = m_kind->IsNToN() ? QStringLiteral("DestSet") : QStringLiteral("Dest");
    m_destPage = AddPage(WizardObjectFactory::NewWizardDialog(m_kind->DestType, destRole, m_parent));
    CreateMapPage();
    // These casts require the factory to return a TSummaryDlg for "Summary" and a TConvertDlg for
    // "Convert".
    m_summaryPage = static_cast<TSummaryDlg *>(
        AddPage(WizardObjectFactory::NewWizardDialog(m_kind->DestType, QStringLiteral("Summary"), m_parent)));
    m_runPage = static_cast<TConvertDlg *>(
        AddPage(WizardObjectFactory::NewWizardDialog(m_kind->SourceType, QStringLiteral("Convert"), m_parent)));
}

TWizardDlg *TConvertWizard::AddPage(TWizardDlg *page)
{
    m_pages.emplace_back(page);
    return page;
}

void TConvertWizard::WirePages()
{
    m_destPage->OnNext = Guarded([this] { DestNext(); });
    m_summaryPage->OnNext = Guarded([this] { SummaryNext(); });
    m_summaryPage->OnCheckValues = Guarded([this] { CheckValues(); });
    for (const auto &page : m_pages) {
        page->OnBack = [this](TWizardDlg *from) { GoBack(from); };
        page->OnClose = [this](TWizardDlg *from) { CloseAll(from); };
    }
    // Guarded returns a page event, and it is called here at once with nullptr because the page
    // argument goes unused. OnCloseQuery is not guarded, so its exceptions reach the caller.
    m_runPage->OnStop = [this](QObject *) { Guarded([this] { m_configuration->StopSession(); })(nullptr); };
    m_runPage->OnSaveSession = [this](QObject *) { Guarded([this] { m_configuration->SaveSession(); })(nullptr); };
    m_runPage->OnCloseQuery = [this](QObject *, bool &mayClose) { mayClose = m_configuration->QueryClose(); };
    m_runPage->OnView = [this](QObject *) { Guarded([this] { m_configuration->ViewResult(); })(nullptr); };
}

// Each page gets the full list of steps and its own index in creation order.
void TConvertWizard::ApplySteps()
{
    for (int i = 0; i < static_cast<int>(m_pages.size()); ++i)
        m_pages[i]->SetSteps(m_steps, i);
}

std::vector<TWizardDlg *> TConvertWizard::Pages() const
{
    std::vector<TWizardDlg *> pages;
    for (const auto &page : m_pages)
        pages.push_back(page.get());
    return pages;
}

// An AppException shows its own message, and any other std::exception shows what() decoded as
// local 8-bit text. Any other exception escapes.
TWizardDlg::TPageEvent TConvertWizard::Guarded(std::function<void()> action)
{
    return [action = std::move(action)](TWizardDlg *) {
        try {
            action();
        } catch (const AppException &error) {
            ErrorReporter().ShowErrorReport(error.message());
        } catch (const std::exception &error) {
            ErrorReporter().ShowErrorReport(QString::fromLocal8Bit(error.what()));
        }
    };
}

void TConvertWizard::Start()
{
    m_pages.front()->show();
}

void TConvertWizard::Run()
{
    Start();
    WaitClosed();
}

void TConvertWizard::LoadSessionFile(const QString &fileName)
{
    TLog::GetLogger()->Debug(QStringLiteral("Load session file: ") + fileName);
    m_configuration->LoadSession(fileName);
    ShowLoadedSession();
}

void TConvertWizard::OpenSessionFile(const QString &fileName)
{
    LoadSessionFile(fileName);
    WaitClosed();
}

void TConvertWizard::ShowLoadedSession()
{
    m_summaryPage->SetSession(*m_session);
    m_summaryPage->show();
    m_summaryPage->raise();
}

bool TConvertWizard::IsOpen() const
{
    for (const auto &page : m_pages) {
        if (page->isVisible())
            return true;
    }
    return false;
}

void TConvertWizard::WaitClosed()
{
    // With no page visible, nothing would ever quit the loop, so there is no waiting. m_loop lets
    // CloseAll end the wait.
    if (!IsOpen())
        return;
    QEventLoop loop;
    m_loop = &loop;
    loop.exec();
    m_loop = nullptr;
}

void TConvertWizard::MoveTo(TWizardDlg *next, TWizardDlg *current)
{
    next->show();
    next->raise();
    next->activateWindow();
    current->hide();
}

void TConvertWizard::ShowSummary(TWizardDlg *current)
{
    m_summaryPage->SetSession(*m_session);
    MoveTo(m_summaryPage, current);
}

void TConvertWizard::GoBack(TWizardDlg *page)
{
    // The search starts at 1 because the first page has nothing before it. An unknown page does
    // nothing.
    for (std::size_t i = 1; i < m_pages.size(); ++i) {
        if (m_pages[i].get() == page) {
            MoveTo(m_pages[i - 1].get(), page);
            return;
        }
    }
}

void TConvertWizard::CloseAll(TWizardDlg *page)
{
    // CloseQuietly on another page could lead back here, and the flag makes that nested call
    // return at once. The page passed in is not closed here.
    if (m_closing)
        return;
    m_closing = true;
    for (const auto &other : m_pages) {
        if (other.get() != page)
            other->CloseQuietly();
    }
    m_closing = false;
    if (m_loop)
        m_loop->quit();
}

void TConvertWizard::SummaryNext()
{
    MoveTo(m_runPage, m_summaryPage);
    RunConversion();
}

void TConvertWizard::CheckValues()
{
    // The page values are saved into the session first, so the check sees what is on screen.
    m_configuration->SaveSessionOptions();
    TCheckValuesRun run(*m_session);
    run.Execute();
    m_summaryPage->ShowCheckedValues(run.Lines());
}

void TConvertWizard::RunConversion()
{
    // EndConvert and AfterConvert run both on success and on failure. The exception is then
    // rethrown so Guarded can report it.
    m_configuration->SaveSessionOptions();
    m_runPage->BeginConvert();
    try {
        m_configuration->ExecuteSession();
    } catch (...) {
        m_runPage->EndConvert();
        m_configuration->ItemMapController()->AfterConvert();
        throw;
    }
    m_runPage->EndConvert();
    m_configuration->ItemMapController()->AfterConvert();
}
