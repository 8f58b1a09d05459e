#pragma once

class TBenchTarget;
class TDbConnection;
class TDbQuery;

// The reference: the same rows copied with the access layer alone. The
// source is read with TDbQuery in blocks of fetchRows rows, each row goes
// through one prepared INSERT with typed parameters, and a commit follows
// every 1000 rows, as the writer commits.
class TLayerCopy
{
public:
    static constexpr int CommitEvery = 1000;

    static void run(TDbConnection &source, TBenchTarget &target, int fetchRows);

private:
    static void copyRows(TDbQuery &select, TDbQuery &insert);
};
