/*
 * Writes one batch of parameter rows through COPY and reports for each row whether it was written
 * and committed. Execute resets the result for each row, pings the writer's connection, renders
 * every row into a COPY line, copies the batch in one transaction, then runs the rows set aside
 * through the writer's ordinary array path. m_lines, m_setAside and m_committed are indexed by the
 * rows of the current batch and are built again on each call.
 */
#include "engine/postgres/PostgresCopyPath.h"

#include "db/access/DbException.h"
#include "db/access/DbQuery.h"
#include "engine/postgres/PostgresCopyText.h"

TPostgresCopyPath::TPostgresCopyPath(std::unique_ptr<TPostgresCopyConnection> copy, QByteArray copySql, TDbQuery &query,
                                     TDbConnection &target)
    : m_copy(std::move(copy)), m_copySql(std::move(copySql)), m_query(query), m_target(target),
      m_ping(std::make_unique<TDbQuery>(&target))
{
    m_ping->setSql(QStringLiteral("select 1"));
}

TPostgresCopyPath::~TPostgresCopyPath() = default;

// Rows out of range, negative ones included, read as not committed.
bool TPostgresCopyPath::Committed(int row) const
{
    return row >= 0 && static_cast<std::size_t>(row) < m_committed.size() && m_committed[static_cast<std::size_t>(row)];
}

TDbArrayResult TPostgresCopyPath::Execute(const TDbParamArray &rows)
{
    const auto count = static_cast<std::size_t>(rows.rowCount());
    m_result = TDbArrayResult();
    // Every row starts as not written, so rows a thrown failure never reached stay that way.
    m_result.status.assign(count, TDbArrayResult::rsNotWritten);
    m_result.errors.assign(count, QString());
    m_committed.assign(count, false);
    m_setAside.clear();
    // Runs before any row is copied, so a lost target throws out of Execute with nothing copied.
    CheckTarget();
    m_lines.clear();
    m_lines.reserve(count);
    for (int row = 0; row < rows.rowCount(); ++row)
        m_lines.push_back(TPostgresCopyText::Line(rows, row));
    CopyBatch();
    RunSetAsideRows(rows);
    // Frees the lines once the batch is done; m_committed and m_result stay for Committed and for
    // the caller.
    m_lines.clear();
    return m_result;
}

void TPostgresCopyPath::CheckTarget()
{
    m_ping->open();
    m_ping->close();
}

void TPostgresCopyPath::CopyBatch()
{
    try {
        m_copy->Exec("begin");
        CopyInOrder(0, static_cast<int>(m_lines.size()));
        m_copy->Exec("commit");
    } catch (const DbException &) {
        try {
            m_copy->Exec("rollback");
        } catch (const DbException &) {
        }
        throw;
    }
    // Rows count as committed and affected only after the commit has gone through.
    for (std::size_t row = 0; row < m_committed.size(); ++row) {
        if (m_result.status[row] == TDbArrayResult::rsWritten) {
            m_committed[row] = true;
            ++m_result.rowsAffected;
        }
    }
}

void TPostgresCopyPath::CopyInOrder(int first, int count)
{
    while (count > 0) {
        TPostgresCopyConnection::TCopyFailure failure;
        if (CopyPart(first, count, failure)) {
            for (int row = first; row < first + count; ++row)
                m_result.status[static_cast<std::size_t>(row)] = TDbArrayResult::rsWritten;
            return;
        }
        const int line = failure.Line;
        if (line < 1 || line > count) {
            // Not a row's fault, or not one COPY can tell: the writer's
            // statement sorts these rows out one by one.
            for (int row = first; row < first + count; ++row)
                m_setAside.push_back(row);
            return;
        }
        // The lines before it were accepted; they go in again.
        CopyInOrder(first, line - 1);
        m_setAside.push_back(first + line - 1);
        first += line;
        count -= line;
    }
}

bool TPostgresCopyPath::CopyPart(int first, int count, TPostgresCopyConnection::TCopyFailure &failure)
{
    QByteArray data;
    qsizetype bytes = 0;
    for (int row = first; row < first + count; ++row)
        bytes += m_lines[static_cast<std::size_t>(row)].size();
    // Sizes are summed first so that the buffer is allocated only once.
    data.reserve(bytes);
    for (int row = first; row < first + count; ++row)
        data += m_lines[static_cast<std::size_t>(row)];
    // The savepoint lets a refused COPY be undone without losing the parts already copied in this
    // transaction.
    m_copy->Exec("savepoint lb_copy");
    if (m_copy->Copy(m_copySql, data, failure)) {
        m_copy->Exec("release savepoint lb_copy");
        return true;
    }
    // Both statements go in one Exec; if it fails, the throw reaches CopyBatch, which rolls back
    // everything.
    m_copy->Exec("rollback to savepoint lb_copy; release savepoint lb_copy");
    return false;
}

void TPostgresCopyPath::RunSetAsideRows(const TDbParamArray &rows)
{
    if (m_setAside.empty())
        return;
    // Gathers the set-aside rows into a new array with the same column types, in set-aside order,
    // so result i belongs to m_setAside[i].
    TDbParamArray setAside(rows.paramCount(), static_cast<int>(m_setAside.size()));
    for (int param = 0; param < rows.paramCount(); ++param)
        setAside.setColumnType(param, rows.columnType(param));
    for (std::size_t i = 0; i < m_setAside.size(); ++i) {
        for (int param = 0; param < rows.paramCount(); ++param)
            setAside.set(static_cast<int>(i), param, rows.value(m_setAside[i], param));
    }
    TDbArrayResult alone;
    try {
        // Runs on the writer's own query, after the COPY session's transaction has been committed.
        alone = TArrayWritePath(m_query).Execute(setAside);
    } catch (const DbException &error) {
        // The copied rows are kept; these are not, and the writer learns
        // of a lost target at its next commit.
        FailSetAsideRows(error.messageWithCode());
        return;
    } catch (const std::exception &error) {
        FailSetAsideRows(QString::fromUtf8(error.what()));
        return;
    }
    for (std::size_t i = 0; i < m_setAside.size(); ++i) {
        const auto row = static_cast<std::size_t>(m_setAside[i]);
        // The size checks allow a shorter result; a row without a status keeps rsNotWritten.
        if (i < alone.status.size())
            m_result.status[row] = alone.status[i];
        if (i < alone.errors.size())
            m_result.errors[row] = alone.errors[i];
        if (m_result.status[row] == TDbArrayResult::rsWritten)
            ++m_result.rowsAffected;
    }
}

// Every set-aside row gets the same message.
void TPostgresCopyPath::FailSetAsideRows(const QString &message)
{
    for (const int row : m_setAside) {
        m_result.status[static_cast<std::size_t>(row)] = TDbArrayResult::rsFailed;
        m_result.errors[static_cast<std::size_t>(row)] = message;
    }
}
