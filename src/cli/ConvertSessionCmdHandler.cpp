/*
 * Opens a session, its log outputer and an executor from the factory, applies the dry-run and
 * rejects-file options, and runs the executor. With a run report, an item summary outputer is
 * attached, and the report gets session start and end notices.
 */
#include "cli/ConvertSessionCmdHandler.h"

#include "cli/ItemSummaryOutputer.h"
#include "cli/RunReport.h"
#include "app/AppException.h"
#include "engine/ConvertItem.h"
#include "engine/ConvertSessionExecutor.h"
#include "engine/LogConvertOutputer.h"
#include "session/ConvertSession.h"
#include "session/SessionObjectFactory.h"

#include <QFileInfo>
#include <optional>

TConvertSessionCmdHandler::TConvertSessionCmdHandler(TSessionObjectFactory &factory) : m_factory(factory) {}

void TConvertSessionCmdHandler::UseRejectsFile(TConvertSession &session) const
{
    const QFileInfo file(m_rejectsFile);
    // These checks come before any change: a missing file, or a session with other than one item,
    // raises and leaves the session untouched.
    if (!file.isFile())
        throw AppException(QStringLiteral("rejects file: ") + m_rejectsFile + QStringLiteral(" not exists."));
    const int items = session.GetItemCount();
    if (items != 1)
        throw AppException(QStringLiteral("rejects= loads the rejected rows of one item; the session has %1 items.").arg(items));
    session.GetConvertItem()->SetRejectsFile(file.absoluteFilePath());
}

bool TConvertSessionCmdHandler::Run(const QString &sessionFile, const QString &logFile)
{
    // Declared in this order so that the executor goes first, then the
    // outputer, then the session.
    std::unique_ptr<TConvertSession> session = m_factory.OpenSession(sessionFile);
    std::unique_ptr<TLogConvertOutputer> outputer = m_factory.NewLogOutputer(sessionFile, logFile);
    std::unique_ptr<TConvertSessionExecutor> executor = m_factory.NewExecutor();
    // Declared after the executor, so it is destroyed before the executor that holds a pointer to
    // it.
    std::optional<TItemSummaryOutputer> items;

    if (m_dryRun)
        session->GetConvertItem()->SetDryRun(true);
    if (!m_rejectsFile.isEmpty())
        UseRejectsFile(*session);
    executor->SetOutputer(outputer.get());
    if (m_report) {
        items.emplace(*executor, *m_report);
        executor->SetBatchOutputer(&*items);
    }
    executor->SetSession(session.get());

    struct TSessionScope {
        // The scope's destructor calls SessionEnded both on return and when Execute raises. As the
        // last local, it runs before any of the other objects is destroyed.
        TRunReport *report;
        ~TSessionScope()
        {
            if (report)
                report->SessionEnded();
        }
    } scope{m_report};
    if (m_report)
        m_report->SessionStarted(*executor, *session);
    return executor->Execute();
}
