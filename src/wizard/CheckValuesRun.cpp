#include "wizard/CheckValuesRun.h"

#include "app/AppException.h"
#include "app/Log.h"
#include "app/Logger.h"
#include "engine/ConvertItem.h"
#include "engine/ConvertOutputer.h"
#include "engine/ConvertSessionExecutor.h"
#include "session/ConvertSession.h"
#include "session/SourceSetOptions.h"

#include <QScopeGuard>

namespace {

// Keeps the messages of the run; the rows' own errors are in the dry run's
// findings and the rejected-row file.
class TLinesOutputer : public TConvertOutputer
{
public:
    explicit TLinesOutputer(QStringList &lines) : m_lines(lines) {}

    void Output(const QString &text) override
    {
        for (const QString &line : text.split(QStringLiteral("\r\n")))
            m_lines << line;
    }

protected:
    void HandleError(TConvertStatus &) override {}
    void HandleStopReason(TConvertStatus &) override {}
    void HandleStart(TConvertStatus &) override {}
    void HandleEnd(TConvertStatus &) override {}
    void HandleProgress(TConvertStatus &) override {}

private:
    QStringList &m_lines;
};

} // namespace

bool TCheckValuesRun::Execute()
{
    m_lines.clear();
    TConvertItem *item = m_session.GetConvertItem();
    item->SetDryRun(true);
    const auto restore = qScopeGuard([this, item] {
        item->SetDryRun(false);
        // The run leaves a many-to-many session on its last item; the pages
        // show the first.
        if (m_session.GetItemCount() <= 1)
            return;
        try {
            m_session.SourceSetOptions().SelectItem(0);
        } catch (const std::exception &error) {
            TLog::GetLogger()->Debug(QStringLiteral("After checking values, selecting the first source item: ")
                                     + ExceptionMessage(error));
        }
    });
    TLinesOutputer outputer(m_lines);
    TConvertSessionExecutor executor;
    executor.SetOutputer(&outputer);
    executor.SetSession(&m_session);
    return executor.Execute();
}
