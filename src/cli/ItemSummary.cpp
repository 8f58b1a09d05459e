/*
 * Builds the closing summary table of a run from item results. Format collects a header row, one
 * cell row per item from Cells and, for several items, a summed total row, then measures each
 * column's widest cell so Line can pad every row to those widths. Columns holds the titles and
 * which columns align right. DurationText and RowsPerSecond turn the measured milliseconds into
 * the time and rate cells.
 */
#include "cli/ItemSummary.h"

#include <QStringList>
#include <algorithm>
#include <cmath>

namespace SummaryTable {

QString DurationText(double elapsedMs)
{
    // A zero or negative time shows as 00:00:00. For example, 3725400 ms rounds to 3725 s, which
    // gives 3725/3600 = 1, 3725/60 % 60 = 2 and 3725 % 60 = 5, so "01:02:05".
    const qint64 seconds = elapsedMs <= 0 ? 0 : static_cast<qint64>(std::llround(elapsedMs / 1000.0));
    return QStringLiteral("%1:%2:%3")
        .arg(seconds / 3600, 2, 10, QLatin1Char('0'))
        .arg(seconds / 60 % 60, 2, 10, QLatin1Char('0'))
        .arg(seconds % 60, 2, 10, QLatin1Char('0'));
}

qint64 RowsPerSecond(qint64 rows, double elapsedMs)
{
    // -1 means no time was measured, and Cells shows it as "-". For example, 1500 rows in 2000 ms
    // gives floor(1500 * 1000 / 2000) = 750.
    if (elapsedMs <= 0)
        return -1;
    return static_cast<qint64>(std::floor(static_cast<double>(rows) * 1000.0 / elapsedMs));
}

namespace {

struct TColumn
{
    QString Title;
    bool Numeric;
};

// Cells and Line index this list by position, so its order must match the order of the cells Cells
// returns.
const QList<TColumn> Columns = {
    {QStringLiteral("Source"), false},   {QStringLiteral("Target"), false},  {QStringLiteral("Status"), false},
    {QStringLiteral("Read"), true},      {QStringLiteral("Written"), true},  {QStringLiteral("Rejected"), true},
    {QStringLiteral("Time"), true},      {QStringLiteral("Rows/s"), true},   {QStringLiteral("Rejected-row file"), false},
};

QStringList Cells(const TItemSummary &item)
{
    const qint64 rate = RowsPerSecond(item.RowsWritten, item.ElapsedMs);
    return {item.Source,
            item.Target,
            item.Status,
            QString::number(item.RowsRead),
            QString::number(item.RowsWritten),
            QString::number(item.RowsRejected),
            DurationText(item.ElapsedMs),
            rate < 0 ? QStringLiteral("-") : QString::number(rate),
            item.RejectedRowFile};
}

// Only the counts and times are summed, so Target, Status and RejectedRowFile stay empty. The
// total rate is therefore rows over the summed item times, not over the wall-clock time of the
// run.
TItemSummary Total(const QList<TItemSummary> &items)
{
    TItemSummary total;
    total.Source = QStringLiteral("Total");
    for (const TItemSummary &item : items) {
        total.RowsRead += item.RowsRead;
        total.RowsWritten += item.RowsWritten;
        total.RowsRejected += item.RowsRejected;
        total.ElapsedMs += item.ElapsedMs;
    }
    return total;
}

QString Line(const QStringList &cells, const QList<int> &widths)
{
    QStringList padded;
    for (int i = 0; i < cells.size(); ++i) {
        // The last column is not padded: no blanks at line ends.
        if (i == cells.size() - 1 && !Columns[i].Numeric)
            padded << cells[i];
        else
            padded << (Columns[i].Numeric ? cells[i].rightJustified(widths[i]) : cells[i].leftJustified(widths[i]));
    }
    QString line = padded.join(QStringLiteral("  "));
    // An empty text cell at the end still leaves the two-blank separator before it, and this loop
    // trims it.
    while (line.endsWith(QLatin1Char(' ')))
        line.chop(1);
    return line + QLatin1Char('\n');
}

} // namespace

QString Format(const QList<TItemSummary> &items)
{
    if (items.isEmpty())
        return QString();
    QList<QStringList> rows;
    QStringList header;
    for (const TColumn &column : Columns)
        header << column.Title;
    rows << header;
    for (const TItemSummary &item : items)
        rows << Cells(item);
    // A single item gets no total line, because that line would only repeat the item.
    if (items.size() > 1)
        rows << Cells(Total(items));
    // Widths start at zero and include the header row, so every column is at least as wide as its
    // title.
    QList<int> widths(Columns.size(), 0);
    for (const QStringList &row : rows) {
        for (int i = 0; i < row.size(); ++i)
            widths[i] = std::max(widths[i], static_cast<int>(row[i].size()));
    }
    QString text;
    for (const QStringList &row : rows)
        text += Line(row, widths);
    return text;
}

} // namespace SummaryTable
