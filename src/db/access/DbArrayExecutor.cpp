#include "db/access/DbArrayExecutor.h"

#include "db/access/DbConnection.h"
#include "db/access/DbDriverStatement.h"
#include "db/access/DbException.h"

#include <algorithm>
#include <optional>

namespace {

void copyInto(const TDbArrayResult &chunk, int offset, TDbArrayResult &result)
{
    for (std::size_t i = 0; i < chunk.status.size(); ++i) {
        result.status[offset + i] = chunk.status[i];
        result.errors[offset + i] = chunk.errors[i];
    }
    result.rowsAffected += std::max<qint64>(0, chunk.rowsAffected);
}

TDbArrayResult emptyResult(int rows)
{
    TDbArrayResult result;
    result.status.assign(static_cast<std::size_t>(rows), TDbArrayResult::rsNotWritten);
    result.errors.assign(static_cast<std::size_t>(rows), QString());
    return result;
}

bool anyFinalStatusAfter(const TDbArrayResult &result, int row)
{
    for (std::size_t i = static_cast<std::size_t>(row) + 1; i < result.status.size(); ++i) {
        if (result.status[i] != TDbArrayResult::rsNotWritten)
            return true;
    }
    return false;
}

} // namespace

TDbArrayExecutor::TDbArrayExecutor(TDbConnection &connection, TDbDriverStatement &statement,
                                   const std::vector<int> &markerIndexes)
    : m_connection(connection), m_statement(statement), m_markerIndexes(markerIndexes),
      m_profile(connection.arrayProfile())
{
}

TDbArrayResult TDbArrayExecutor::run(const TDbParamArray &values)
{
    TDbArrayResult result = emptyResult(values.rowCount());
    if (values.rowCount() == 0)
        return result;
    if (usesArrays())
        runArrays(values, result);
    else
        runRows(values, 0, values.rowCount(), result);
    return result;
}

bool TDbArrayExecutor::usesArrays() const
{
    if (!m_profile.realArrays)
        return false;
    switch (m_profile.statusKind) {
    case TDbArrayProfile::skPerRow:
        return true;
    case TDbArrayProfile::skPerBatch:
        // Without per-row status, kept rows could not be told from lost ones
        // unless the driver undoes the whole batch.
        return !m_profile.failureKeepsEarlierRows;
    case TDbArrayProfile::skNone:
        return false;
    }
    return false;
}

void TDbArrayExecutor::runRows(const TDbParamArray &values, int first, int end, TDbArrayResult &result)
{
    std::vector<TDbParam> params(static_cast<std::size_t>(values.paramCount()));
    std::vector<const TDbParam *> markers;
    markers.reserve(m_markerIndexes.size());
    for (int index : m_markerIndexes)
        markers.push_back(&params[static_cast<std::size_t>(index)]);

    for (int row = first; row < end; ++row) {
        for (int p = 0; p < values.paramCount(); ++p)
            params[static_cast<std::size_t>(p)].setValue(values.value(row, p));
        try {
            if (m_statement.execute(markers))
                m_statement.closeCursor();
            result.status[row] = TDbArrayResult::rsWritten;
            result.rowsAffected += std::max<qint64>(0, m_statement.rowsAffected());
        } catch (const DbException &error) {
            // Rows reported written before a lost transaction would be lost
            // with it: the whole call fails instead.
            if (error.isConnectionLost() || (error.isTransactionLost() && m_connection.inTransaction()))
                throw;
            result.status[row] = TDbArrayResult::rsFailed;
            result.errors[row] = error.message();
        }
    }
}

void TDbArrayExecutor::runArrays(const TDbParamArray &values, TDbArrayResult &result)
{
    const int rows = values.rowCount();
    const int chunk = m_profile.maxArraySize > 0 ? m_profile.maxArraySize : rows;
    for (int first = 0; first < rows; first += chunk)
        runArrayRange(values, first, std::min(rows, first + chunk), result);
}

void TDbArrayExecutor::runArrayRange(const TDbParamArray &values, int first, int end, TDbArrayResult &result)
{
    while (first < end) {
        std::optional<TDbParamArray> sliced;
        if (first != 0 || end != values.rowCount())
            sliced = slice(values, first, end);
        const TDbParamArray &chunk = sliced ? *sliced : values;
        TDbArrayResult chunkResult = emptyResult(end - first);

        if (!m_profile.failureKeepsEarlierRows) {
            if (runAtomicChunk(chunk, chunkResult))
                copyInto(chunkResult, first, result);
            else
                runParts(values, first, end, result); // nothing was kept: find the bad rows
            return;
        }

        m_statement.executeArray(chunk, m_markerIndexes, chunkResult);
        copyInto(chunkResult, first, result);
        const int failed = chunkResult.firstFailedRow();
        if (failed < 0 || anyFinalStatusAfter(chunkResult, failed))
            return;
        first += failed + 1; // the driver stopped at the bad row: go on after it
    }
}

void TDbArrayExecutor::runParts(const TDbParamArray &values, int first, int end, TDbArrayResult &result)
{
    // A few bad rows among many: searching in parts finds each in a few
    // executes where row by row would take one per row. Eighths rather than
    // halves: with bad rows spread through the array, halves would send
    // most rows again at every level. Single rows run as plain executes, so
    // their messages are those of a row written alone.
    const int rows = end - first;
    if (rows <= SearchParts) {
        runRows(values, first, end, result);
        return;
    }
    const int partRows = (rows + SearchParts - 1) / SearchParts;
    for (int from = first; from < end; from += partRows) {
        const int to = std::min(end, from + partRows);
        const TDbParamArray part = slice(values, from, to);
        TDbArrayResult partResult = emptyResult(to - from);
        if (runAtomicChunk(part, partResult))
            copyInto(partResult, from, result);
        else
            runParts(values, from, to, result);
    }
}

bool TDbArrayExecutor::runAtomicChunk(const TDbParamArray &chunk, TDbArrayResult &chunkResult)
{
    const bool ownTransaction = !m_connection.inTransaction();
    if (ownTransaction)
        m_connection.startTransaction();
    bool succeeded = false;
    try {
        m_statement.executeArray(chunk, m_markerIndexes, chunkResult);
        succeeded = chunkResult.count(TDbArrayResult::rsWritten) == chunk.rowCount();
        if (succeeded && ownTransaction)
            m_connection.commit();
    } catch (const DbException &error) {
        if (error.isConnectionLost())
            throw;
        succeeded = false;
    }
    if (!succeeded && ownTransaction && m_connection.inTransaction())
        m_connection.rollback();
    return succeeded;
}

TDbParamArray TDbArrayExecutor::slice(const TDbParamArray &values, int first, int end)
{
    TDbParamArray part(values.paramCount(), end - first);
    for (int p = 0; p < values.paramCount(); ++p) {
        part.setColumnType(p, values.columnType(p));
        for (int row = first; row < end; ++row)
            part.set(row - first, p, values.value(row, p));
    }
    return part;
}
