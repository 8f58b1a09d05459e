/*
 * Controllers of the run page. The single-run controller wires one executor to a progress
 * outputer, whose views are made in CreateView. It checks that both sides can connect, then runs
 * with the session's log file. The set controller adds item progress, an optional item grid and a
 * fan-out outputer that feeds both, then reselects the first source item after the run.
 */
#include "wizard/ConvertSessionExecuteController.h"

#include "app/AppException.h"
#include "app/Log.h"
#include "app/Logger.h"
#include "db/DBLogon.h"
#include "db/DBObjectFactory.h"
#include "db/DBObjectFactoryStore.h"
#include "session/ConvertMiscOptions.h"
#include "session/ConvertSession.h"
#include "session/ConvertTypeOptions.h"
#include "session/SourceSetOptions.h"
#include "wizard/CheckedCast.h"
#include "wizard/ConvertExecuteUIPackage.h"
#include "wizard/WizardNames.h"

#include <QGuiApplication>
#include <QLabel>
#include <QTableWidget>

namespace {

// A side whose connection answers its test query, or could be opened again
// (the logon shows the error when it could not). A program without that
// side leaves it to the run, which reports it.
bool SideUsable(TDBObjectFactory *factory)
{
    TDBLogon *logon = factory ? factory->GetLogon() : nullptr;
    // A missing factory or logon counts as usable; otherwise EnsureConnected decides.
    return !logon || logon->EnsureConnected();
}

} // namespace

TConvertSessionExecuteController::TConvertSessionExecuteController()
{
    // The executor keeps the address of the member outputer, which lives as long as the
    // controller.
    m_executor.SetOutputer(&m_outputer);
}

TConvertSessionExecuteController::~TConvertSessionExecuteController() = default;

void TConvertSessionExecuteController::SetSession(TConvertSession *session)
{
    TExecuteController::SetSession(session);
    // Both the base and the executor need the session; Execute reads it through the base.
    m_executor.SetSession(session);
}

void TConvertSessionExecuteController::CreateView()
{
    auto *package = CheckedCast<TConvertExecuteUIPackage>(UIPackage(), WizardNames::DeclaredPackage);
    // Called before the run views are made. The set override reads the package and session here;
    // for a single run it does nothing.
    BindBatchOutput();
    m_progressView = std::make_unique<TProgressBarView>(package->pbConvert, package->lblMessage, package->lblNotify,
                                                        package->lblPercent);
    m_messageView = std::make_unique<TMessageListView>(package->memOutput);
    m_outputer.Bind(m_progressView.get(), m_messageView.get());
}

void TConvertSessionExecuteController::Execute()
{
    if (!Session())
        return;
    // The source first: nothing is written when either side is gone.
    if (!SideUsable(DBObjectFactoryStore::SourceDBObjectFactory())
        || !SideUsable(DBObjectFactoryStore::DestDBObjectFactory()))
        return;
    // The log name is read at run time, so a name saved after the page was built is used. The
    // outputer is then cleared and its monitor started before the first message.
    m_outputer.SetLogFileName(Session()->MiscOptions().LogFile);
    m_outputer.Clear();
    m_outputer.Monitor().Start();
    m_outputer.Output(QStringLiteral("Converting..."));
    m_executor.Execute();
}

void TConvertSessionExecuteController::Stop()
{
    m_executor.Stop();
    QGuiApplication::setApplicationDisplayName(QStringLiteral("LumenbridgeConvert Stop"));
}

// Hands every item event to the progress over the items and to the grid;
// the grid gets a row for an item it does not list yet.
class TNItemConvertSessionExecuteController::TBothBatchOutputers : public TBatchOutputer
{
public:
    TBothBatchOutputers(TBatchOutputer &progress, TGridBatchOutputer *grid, TItemGridView *gridView)
        : m_progress(progress), m_grid(grid), m_gridView(gridView)
    {
    }

    void BeginItem(const QString &name) override
    {
        m_progress.BeginItem(name);
        // Without a grid, only the progress outputer hears the item. With a grid, EnsureRow adds
        // the row before the grid outputer writes to it.
        if (m_grid) {
            m_gridView->EnsureRow(name);
            m_grid->BeginItem(name);
        }
    }
    void SetItemStatus(const QString &status) override { Each([&](TBatchOutputer &o) { o.SetItemStatus(status); }); }
    void SetItemRows(qint64 rows) override { Each([&](TBatchOutputer &o) { o.SetItemRows(rows); }); }
    void SetDestItem(const QString &name) override { Each([&](TBatchOutputer &o) { o.SetDestItem(name); }); }
    void ResetItems() override
    {
        // The grid's rows are dropped before the outputers reset, so the next run starts with an
        // empty grid.
        if (m_gridView)
            m_gridView->ClearRows();
        Each([](TBatchOutputer &o) { o.ResetItems(); });
    }
    void SetItemCount(qint64 count) override { Each([&](TBatchOutputer &o) { o.SetItemCount(count); }); }
    void FinishAll(qint64 total) override { Each([&](TBatchOutputer &o) { o.FinishAll(total); }); }
    void ShowMessage(const QString &text) override { Each([&](TBatchOutputer &o) { o.ShowMessage(text); }); }

private:
    template <class F>
    void Each(F action)
    {
        action(m_progress);
        if (m_grid)
            action(*m_grid);
    }

    TBatchOutputer &m_progress;
    TGridBatchOutputer *m_grid;
    TItemGridView *m_gridView;
};

TNItemConvertSessionExecuteController::TNItemConvertSessionExecuteController() = default;

TNItemConvertSessionExecuteController::~TNItemConvertSessionExecuteController() = default;

void TNItemConvertSessionExecuteController::BindBatchOutput()
{
    auto *package = CheckedCast<TNItemConvertExecuteUIPackage>(UIPackage(), WizardNames::DeclaredPackage);
    m_batchView = std::make_unique<TProgressBarView>(package->pbBatch, package->lblBatchMessage,
                                                     package->lblBatchNotify, package->lblBatchPercent);
    const TConvertSession *session = Session();
    // Without a session, the item noun falls back to "tables".
    const QString itemNoun = session ? TConvertTypeOptions::ItemNoun(session->ConvertTypeOptions().SourceType)
                                     : QStringLiteral("tables");
    m_batchOutputer.Bind(m_batchView.get(), itemNoun);
    if (package->grdItems) {
        m_gridView = std::make_unique<TItemGridView>(package->grdItems);
        m_gridOutputer.Bind(m_gridView.get());
    }
    // The grid outputer is passed only when a grid view was made; Each then skips it.
    m_both = std::make_unique<TBothBatchOutputers>(m_batchOutputer, m_gridView ? &m_gridOutputer : nullptr,
                                                   m_gridView.get());
    // The executor's batch outputer becomes the fan-out, which m_both owns.
    Executor().SetBatchOutputer(m_both.get());
}

void TNItemConvertSessionExecuteController::Execute()
{
    TConvertSessionExecuteController::Execute();
    // This also runs when the base returned early, e.g. when a side could not connect; item 0 is
    // still reselected if the session has items.
    ShowFirstSourceItem();
}

void TNItemConvertSessionExecuteController::ShowFirstSourceItem()
{
    // Only the source is selected again: preparing the whole item would
    // create a many-to-many target table, and the destination keeps the
    // last item for View Last.
    if (!Session() || Session()->GetItemCount() == 0)
        return;
    try {
        Session()->SourceSetOptions().SelectItem(0);
    } catch (const std::exception &error) {
        // A failure here is only logged at debug level, because the run has finished and its
        // result stands.
        TLog::GetLogger()->Debug(QStringLiteral("After the run, selecting the first source item: ")
                                 + ExceptionMessage(error));
    }
}
