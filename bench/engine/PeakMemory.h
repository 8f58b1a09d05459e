#pragma once

#include <QString>

// Peak memory of a whole conversion, measured in a process of its own so
// that nothing of an earlier run counts: the child creates a source of the
// given rows in a temporary folder, converts it into SQLite through the
// engine in batches, and prints its peak resident size.
class TPeakMemory
{
public:
    static constexpr const char *ChildOption = "--peak-memory-child";

    // The child's work; answers the process exit code.
    static int runChild(qint64 rowCount);
    // Starts this program as a child for rowCount rows; the peak in KiB,
    // or -1 with the reason in error.
    static qint64 measure(qint64 rowCount, QString &error);
};
