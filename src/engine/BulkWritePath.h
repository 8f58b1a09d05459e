#pragma once

#include "db/access/DbArrayResult.h"
#include "db/access/DbParamArray.h"

class TDbQuery;

// How a database writer sends a batch of rows to its target. The default
// executes the writer's statement once for a parameter array; a kind whose
// server has a faster bulk load brings a path of its own (see
// TUniDBWriter::CreateBulkPath).
//
// Execute reports per row what the target kept, as TDbArrayResult says:
// rsWritten rows are in the writer's open transaction, an rsFailed row
// carries the message a statement for that row alone would have raised.
// A lost connection or a transaction the database undid throws DbException.
class TBulkWritePath
{
public:
    virtual ~TBulkWritePath() = default;
    virtual TDbArrayResult Execute(const TDbParamArray &rows) = 0;
    // A path with a transaction of its own has committed this written row
    // of the last Execute already: it is kept whatever the writer's
    // connection does next.
    virtual bool Committed(int /*row*/) const { return false; }
};

// Parameter arrays through the access layer, which finds the bad rows of
// a failed array by what the driver's array profile says it left behind.
class TArrayWritePath : public TBulkWritePath
{
public:
    explicit TArrayWritePath(TDbQuery &query) : m_query(query) {}
    TDbArrayResult Execute(const TDbParamArray &rows) override;

private:
    TDbQuery &m_query;
};
