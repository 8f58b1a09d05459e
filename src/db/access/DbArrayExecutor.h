#pragma once

#include "db/access/DbArrayProfile.h"
#include "db/access/DbArrayResult.h"
#include "db/access/DbParam.h"
#include "db/access/DbParamArray.h"

#include <vector>

class TDbConnection;
class TDbDriverStatement;

// Executes a prepared statement for every row of a parameter array and
// reports per row what the database kept, whatever the driver's profile:
//  - drivers without real arrays, or whose reports cannot be trusted, get
//    the rows one by one;
//  - a batch that the driver undid as a whole (per-batch status, or an
//    atomic array) is run again in parts (eighths), each failing part
//    again, down to single rows, so good rows are written once and the bad
//    ones named;
//  - a driver that stops at the first bad row gets the rest of the rows
//    in a further array.
// Outside a transaction an all-or-nothing array runs in one of its own, so
// the rows it reports as not written really are not in the database.
class TDbArrayExecutor
{
public:
    TDbArrayExecutor(TDbConnection &connection, TDbDriverStatement &statement, const std::vector<int> &markerIndexes);

    // A lost connection throws DbException; other row failures are statuses.
    TDbArrayResult run(const TDbParamArray &values);

private:
    bool usesArrays() const;
    void runRows(const TDbParamArray &values, int first, int end, TDbArrayResult &result);
    void runArrays(const TDbParamArray &values, TDbArrayResult &result);
    // Runs rows [first, end) as arrays until every row has its final status.
    void runArrayRange(const TDbParamArray &values, int first, int end, TDbArrayResult &result);
    // Rows [first, end) of an atomic batch that failed: each part again,
    // down to single rows.
    void runParts(const TDbParamArray &values, int first, int end, TDbArrayResult &result);
    bool runAtomicChunk(const TDbParamArray &chunk, TDbArrayResult &chunkResult);
    static TDbParamArray slice(const TDbParamArray &values, int first, int end);

    static constexpr int SearchParts = 8;

    TDbConnection &m_connection;
    TDbDriverStatement &m_statement;
    const std::vector<int> &m_markerIndexes;
    TDbArrayProfile m_profile;
};
