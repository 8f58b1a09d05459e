#pragma once

#include "db/access/DbArrayFailureRate.h"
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
//    atomic array) is searched in halves, down to single rows, so good rows
//    are written once and the bad ones named; where the driver names the
//    failing rows, only the others go again as an array. After failures
//    such arrays get smaller (TDbArrayFailureRate), so that bad rows spread
//    through the data do not make nearly every array fail;
//  - a driver that stops at the first bad row gets the rest of the rows
//    in a further array.
// Outside a transaction an all-or-nothing array runs in one of its own, so
// the rows it reports as not written really are not in the database.
class TDbArrayExecutor
{
public:
    // failureRate: the statement's, kept from one call to the next.
    TDbArrayExecutor(TDbConnection &connection, TDbDriverStatement &statement, const std::vector<int> &markerIndexes,
                     TDbArrayFailureRate &failureRate);

    // A lost connection throws DbException; other row failures are statuses.
    TDbArrayResult run(const TDbParamArray &values);

private:
    bool usesArrays() const;
    void runRows(const TDbParamArray &values, int first, int end, TDbArrayResult &result);
    void runArrays(const TDbParamArray &values, TDbArrayResult &result);
    // Runs rows [first, end) as arrays until every row has its final status.
    void runArrayRange(const TDbParamArray &values, int first, int end, TDbArrayResult &result);
    enum TRangeKind {
        rkFresh,        // not sent yet
        rkPartOfFailed, // part of a range that failed
        rkKnownToFail   // holds a bad row: the rest of its range went through
    };
    // Rows [first, end) in all-or-nothing arrays. Answers whether every row
    // was written.
    bool runAtomicRange(const TDbParamArray &values, int first, int end, TRangeKind kind, TDbArrayResult &result);
    // After an atomic array whose status names its failing rows: those run
    // alone, the rows between them as arrays again.
    bool runAroundFailedRows(const TDbParamArray &values, int first, const TDbArrayResult &failed,
                             TDbArrayResult &result);
    bool runAtomicChunk(const TDbParamArray &chunk, TDbArrayResult &chunkResult);
    static TDbParamArray slice(const TDbParamArray &values, int first, int end);

    TDbConnection &m_connection;
    TDbDriverStatement &m_statement;
    const std::vector<int> &m_markerIndexes;
    TDbArrayProfile m_profile;
    TDbArrayFailureRate &m_failureRate;
};
