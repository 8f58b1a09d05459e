#pragma once

// How a driver (for ODBC: the driver below the driver manager) executes
// parameter arrays. The access layer reads it to decide whether to hand the
// array over or to run the rows one by one, and how to turn what the driver
// reports into a truthful status per row.
struct TDbArrayProfile
{
    enum TStatusKind {
        skPerRow,   // the driver fills one status per row
        skPerBatch, // one success or failure for the whole array
        skNone      // the driver stops at the first failure and fills nothing
    };

    bool realArrays = false;           // sent to the server as one operation
    TStatusKind statusKind = skPerRow;
    // After a failed array, the rows before the failing one are still part of
    // the open transaction (false: the driver undid the whole execute).
    bool failureKeepsEarlierRows = true;
    int maxArraySize = 0;              // largest array per execute; 0 = no limit
    // Each execute is a round trip to a server. A database in the process
    // (SQLite) has none to save: gathering rows into arrays only adds a copy.
    bool roundTrips = true;
};
