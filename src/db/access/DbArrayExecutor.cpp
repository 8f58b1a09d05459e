/*
 * Turns one parameter array into per-row statuses, choosing by the connection's array profile
 * between plain row-by-row executes and driver arrays. run() sizes the result to the row count,
 * then hands it to runRows or runArrays. runArrays sends fixed slices to a driver that keeps
 * earlier rows; otherwise it asks the shared failure rate for each slice's size and whether single
 * rows cost less. Atomic slices go through runAtomicRange, which wraps each array in
 * runAtomicChunk's transaction and, on failure, halves the range or splits it around the rows the
 * driver named. Every path writes into one result by absolute row index, and the failure rate is
 * updated after each slice, so later slices and calls adapt.
 */
#include "db/access/DbArrayExecutor.h"

#include "db/access/DbConnection.h"
#include "db/access/DbDriverStatement.h"
#include "db/access/DbException.h"

#include <algorithm>
#include <optional>

namespace {

// Copies a chunk's statuses and errors into result from row offset on; result must already hold at
// least offset plus the chunk's rows. A negative rowsAffected (unknown) adds nothing, so the total
// never shrinks.
void copyInto(const TDbArrayResult &chunk, int offset, TDbArrayResult &result)
{
    for (std::size_t i = 0; i < chunk.status.size(); ++i) {
        result.status[offset + i] = chunk.status[i];
        result.errors[offset + i] = chunk.errors[i];
    }
    result.rowsAffected += std::max<qint64>(0, chunk.rowsAffected);
}

// Every row starts as rsNotWritten with an empty error, so rows never reached keep that status.
TDbArrayResult emptyResult(int rows)
{
    TDbArrayResult result;
    result.status.assign(static_cast<std::size_t>(rows), TDbArrayResult::rsNotWritten);
    result.errors.assign(static_cast<std::size_t>(rows), QString());
    return result;
}

// Per-row statuses of an array the driver undid as a whole that tell the
// failing rows from the others.
bool namesFailedRows(const TDbArrayResult &result)
{
    const int failed = result.count(TDbArrayResult::rsFailed);
    // Counts as naming rows only with at least one rsFailed and at least one other status: 2
    // failed of 8 qualifies, 8 of 8 does not.
    return failed > 0 && failed < static_cast<int>(result.status.size());
}

// Counts rsFailed rows in [first, end) of the full result; runArrays feeds this count to the
// failure rate after each slice.
int failedRowsIn(const TDbArrayResult &result, int first, int end)
{
    int failed = 0;
    for (int row = first; row < end; ++row)
        failed += result.status[static_cast<std::size_t>(row)] == TDbArrayResult::rsFailed ? 1 : 0;
    return failed;
}

// The first half of a range to search: a power of two, so that the parts
// come in few sizes (drivers that prepare a statement per array size keep
// each).
int firstPartRows(int rows)
{
    // Largest power of two below rows: 8 gives 4, 9 gives 8, 2 gives 1. For any rows of 2 or more
    // the part is smaller than rows, so both halves are non-empty.
    int part = 1;
    while (part * 2 < rows)
        part *= 2;
    return part;
}

// True when some row after row has a status other than rsNotWritten, meaning the driver went on
// past the failure and nothing is left to resend.
bool anyFinalStatusAfter(const TDbArrayResult &result, int row)
{
    for (std::size_t i = static_cast<std::size_t>(row) + 1; i < result.status.size(); ++i) {
        if (result.status[i] != TDbArrayResult::rsNotWritten)
            return true;
    }
    return false;
}

} // namespace

// Reads the array profile once here, which throws unless the connection is open; connection,
// statement, marker indexes and failure rate are held by reference and must outlive the executor.
TDbArrayExecutor::TDbArrayExecutor(TDbConnection &connection, TDbDriverStatement &statement,
                                   const std::vector<int> &markerIndexes, TDbArrayFailureRate &failureRate)
    : m_connection(connection), m_statement(statement), m_markerIndexes(markerIndexes),
      m_profile(connection.arrayProfile()), m_failureRate(failureRate)
{
}

TDbArrayResult TDbArrayExecutor::run(const TDbParamArray &values)
{
    TDbArrayResult result = emptyResult(values.rowCount());
    // An empty array returns at once without touching the driver.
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
    // A driver that fills no status cannot say which rows were kept.
    case TDbArrayProfile::skNone:
        return false;
    }
    return false;
}

// Reuses one TDbParam per array column across rows; markers point into params in marker order, so
// a column bound at two markers is read twice from the same param.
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
            // A result set opened by the execute is closed so the next row can execute.
            if (m_statement.execute(markers))
                m_statement.closeCursor();
            result.status[row] = TDbArrayResult::rsWritten;
            // An unknown count (-1) adds nothing.
            result.rowsAffected += std::max<qint64>(0, m_statement.rowsAffected());
        } catch (const DbException &error) {
            // Rows reported written before a lost transaction would be lost
            // with it: the whole call fails instead.
            if (error.isConnectionLost() || (error.isTransactionLost() && m_connection.inTransaction()))
                throw;
            // Any other failure marks only this row, and the loop goes on with the next.
            result.status[row] = TDbArrayResult::rsFailed;
            result.errors[row] = error.messageWithCode();
        }
    }
}

void TDbArrayExecutor::runArrays(const TDbParamArray &values, TDbArrayResult &result)
{
    const int rows = values.rowCount();
    // A maxArraySize of 0 means no limit, so the whole array is one slice; 2500 rows with a limit
    // of 1000 gives slices of 1000, 1000 and 500.
    const int largest = m_profile.maxArraySize > 0 ? m_profile.maxArraySize : rows;
    // A driver that keeps earlier rows needs no transaction or search: slices go straight to
    // runArrayRange.
    if (m_profile.failureKeepsEarlierRows) {
        for (int first = 0; first < rows; first += largest)
            runArrayRange(values, first, std::min(rows, first + largest), result);
        return;
    }
    for (int first = 0; first < rows;) {
        // The slice size comes from the failures seen so far, capped by the rows left: at first
        // 960 of 1000 rows with arrayRows 64, end is min(1000, 1024) = 1000.
        const int end = std::min(rows, first + m_failureRate.arrayRows(largest));
        if (m_failureRate.rowsAloneCheaper())
            runRows(values, first, end, result);
        else
            runAtomicRange(values, first, end, rkFresh, result);
        // Noted whichever way the slice ran, so the next slice size reflects it.
        m_failureRate.note(end - first, failedRowsIn(result, first, end));
        first = end;
    }
}

void TDbArrayExecutor::runArrayRange(const TDbParamArray &values, int first, int end, TDbArrayResult &result)
{
    while (first < end) {
        std::optional<TDbParamArray> sliced;
        // Slicing is skipped when the range is the whole array, saving a copy.
        if (first != 0 || end != values.rowCount())
            sliced = slice(values, first, end);
        const TDbParamArray &chunk = sliced ? *sliced : values;
        TDbArrayResult chunkResult = emptyResult(end - first);
        m_statement.executeArray(chunk, m_markerIndexes, chunkResult);
        copyInto(chunkResult, first, result);
        const int failed = chunkResult.firstFailedRow();
        // Stops when no row failed, or when the driver reported rows after the failed one and so
        // did not stop there.
        if (failed < 0 || anyFinalStatusAfter(chunkResult, failed))
            return;
        // With first 0 and a failure at chunk row 3 of 10, rows 0 to 2 keep their statuses, row 3
        // is rsFailed, and the next pass sends rows 4 to 9.
        first += failed + 1; // the driver stopped at the bad row: go on after it
    }
}

bool TDbArrayExecutor::runAtomicRange(const TDbParamArray &values, int first, int end, TRangeKind kind,
                                      TDbArrayResult &result)
{
    // Single rows of a search run as plain executes, so that their messages
    // are those of a row written alone.
    const bool single = end - first == 1;
    // A single row reached by splitting runs as a plain execute; a fresh single row still goes
    // first as an array.
    if (single && kind != rkFresh) {
        runRows(values, first, end, result);
        return result.status[static_cast<std::size_t>(first)] == TDbArrayResult::rsWritten;
    }
    if (kind != rkKnownToFail) {
        std::optional<TDbParamArray> sliced;
        if (first != 0 || end != values.rowCount())
            sliced = slice(values, first, end);
        TDbArrayResult chunkResult = emptyResult(end - first);
        // Copied only on success; a failed chunk's statuses are dropped, since the whole array was
        // undone.
        if (runAtomicChunk(sliced ? *sliced : values, chunkResult)) {
            copyInto(chunkResult, first, result);
            return true;
        }
        // A fresh single row that failed as an array comes back as rkKnownToFail and so reaches
        // the plain execute above for its own message.
        if (single)
            return runAtomicRange(values, first, end, rkKnownToFail, result);
        // When per-row status singles out some rows, those run alone and the rest are resent,
        // skipping the halving.
        if (m_profile.statusKind == TDbArrayProfile::skPerRow && namesFailedRows(chunkResult))
            return runAroundFailedRows(values, first, chunkResult, result);
    }
    // A bad row is in the range. When the first half goes through whole, it
    // is in the second, which need not be sent as a whole to learn that.
    const int middle = first + firstPartRows(end - first);
    const bool firstWritten = runAtomicRange(values, first, middle, rkPartOfFailed, result);
    // When the first half was written, the second holds the bad row and is split at once, or run
    // as a plain row when single, instead of being sent whole.
    const bool secondWritten = runAtomicRange(values, middle, end, firstWritten ? rkKnownToFail : rkPartOfFailed, result);
    return firstWritten && secondWritten;
}

// Walks the failed chunk's statuses; the pass at row == rows flushes the last stretch of good
// rows. With rows 0 to 5 and rows 2 and 3 failed: rows 0 to 1 go as a fresh array, 2 and 3 run
// alone, then rows 4 to 5 go as a fresh array.
bool TDbArrayExecutor::runAroundFailedRows(const TDbParamArray &values, int first, const TDbArrayResult &failed,
                                           TDbArrayResult &result)
{
    bool allWritten = true;
    const int rows = static_cast<int>(failed.status.size());
    int between = 0; // the first row after the last failed one
    for (int row = 0; row <= rows; ++row) {
        const bool rowFailed = row < rows && failed.status[static_cast<std::size_t>(row)] == TDbArrayResult::rsFailed;
        if (!rowFailed && row < rows)
            continue;
        if (between < row)
            allWritten = runAtomicRange(values, first + between, first + row, rkFresh, result) && allWritten;
        if (rowFailed) {
            runRows(values, first + row, first + row + 1, result);
            allWritten = allWritten && result.status[static_cast<std::size_t>(first + row)] == TDbArrayResult::rsWritten;
        }
        between = row + 1;
    }
    return allWritten;
}

bool TDbArrayExecutor::runAtomicChunk(const TDbParamArray &chunk, TDbArrayResult &chunkResult)
{
    // A transaction is opened only when the caller has none; inside the caller's transaction a
    // failed array is not rolled back here.
    const bool ownTransaction = !m_connection.inTransaction();
    if (ownTransaction)
        m_connection.startTransaction();
    bool succeeded = false;
    try {
        m_statement.executeArray(chunk, m_markerIndexes, chunkResult);
        // Success needs every row rsWritten; any other reported status counts as failure.
        succeeded = chunkResult.count(TDbArrayResult::rsWritten) == chunk.rowCount();
        if (succeeded && ownTransaction)
            m_connection.commit();
    } catch (const DbException &error) {
        // A lost connection propagates; any other driver error makes the chunk a failure.
        if (error.isConnectionLost())
            throw;
        succeeded = false;
    }
    // inTransaction is checked because commit clears it even when it throws, leaving nothing to
    // roll back.
    if (!succeeded && ownTransaction && m_connection.inTransaction())
        m_connection.rollback();
    return succeeded;
}

// Copies rows [first, end) of every column into a new array with the same column types; row first
// becomes row 0.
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
