/*
 * Adds timestamped lines to an in-memory text and, with a budget set, trims it from the front.
 */
#include "app/MemoryLogAppender.h"

#include <QDateTime>

namespace {
const QString CutMarker = QStringLiteral("......");
constexpr int AppendsBetweenChecks = 1000;
} // namespace

void TMemoryLogAppender::Append(const QString &text)
{
    m_text += QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss:zzz"));
    m_text += QLatin1Char('\t');
    m_text += text;
    m_text += QStringLiteral("\r\n");
    if (m_maxSize != 0)
        EnforceBudget();
}

void TMemoryLogAppender::EnforceBudget()
{
    if (m_appendCount < AppendsBetweenChecks) {
        ++m_appendCount;
        return;
    }
    m_appendCount = 0;
    if (m_text.size() <= m_maxSize)
        return;
    // With MaxSize 524288 and 600000 characters held, the last 524282 are kept behind the
    // six-character marker, exactly 524288; a MaxSize under six leaves only the marker.
    const qsizetype kept = qMax<qsizetype>(0, m_maxSize - CutMarker.size());
    m_text = CutMarker + m_text.right(kept);
}
