#pragma once

#include <QList>
#include <QString>
#include <QtGlobal>

// The result of one converted item, for the closing summary of a run.
struct TItemSummary
{
    QString Source;
    QString Target;
    // "Success", "Partly" or "Failed", as the executor reports it.
    QString Status;
    qint64 RowsRead = 0;
    qint64 RowsWritten = 0;
    qint64 RowsRejected = 0;
    double ElapsedMs = 0;
    // Empty when the item rejected no row.
    QString RejectedRowFile;
};

namespace SummaryTable {

// "hh:mm:ss" of the time rounded to whole seconds; hours grow past two digits.
QString DurationText(double elapsedMs);

// Rows written per second, rounded down; -1 when no time was measured.
qint64 RowsPerSecond(qint64 rows, double elapsedMs);

// The summary as a text table: a header line, one line per item and, for
// more than one item, a total line; columns separated by two blanks,
// numbers right-aligned, every line ended by "\n". Empty without items.
QString Format(const QList<TItemSummary> &items);

} // namespace SummaryTable
