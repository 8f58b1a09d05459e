#pragma once

#include <QString>
#include <vector>

// The outcome of one parameter-array execute, one status per row. A row is
// reported as written only when the database keeps it (within the caller's
// transaction, if one is open).
struct TDbArrayResult
{
    enum TRowStatus {
        rsWritten,     // executed and kept
        rsFailed,      // this row's execute failed: see errors
        rsNotWritten   // not executed, or undone with a failing row of its batch
    };

    std::vector<TRowStatus> status;
    std::vector<QString> errors; // per row, empty unless rsFailed
    qint64 rowsAffected = 0;

    int count(TRowStatus which) const;
    int firstFailedRow() const; // -1 when none
    bool allWritten() const { return count(rsWritten) == static_cast<int>(status.size()); }
};
