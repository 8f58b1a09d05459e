/*
 * Collects a dry run's findings for one table. Start clears all counts, AddRow counts each checked
 * row, and each rejection is counted per column and per reason, keeping at most MaxExamples
 * examples per column. Lines renders the totals for the log.
 */
#include "engine/DryRunReport.h"

void TDryRunReport::Start(const QString &table)
{
    m_table = table;
    m_checkedRows = 0;
    m_rejectedRows = 0;
    m_columns.clear();
}

void TDryRunReport::AddRejection(const QString &column, const QString &reason, const TExample &example)
{
    // Wrapping the ready example in a lambda lets both overloads share the counting and the
    // example limit.
    AddRejection(column, reason, [&example] { return example; });
}

TDryRunReport::TColumn &TDryRunReport::Count(const QString &column, const QString &reason)
{
    // Each call adds one rejected row to the table's total, whatever its column.
    ++m_rejectedRows;
    // Columns are matched by exact, case-sensitive name.
    auto found = std::find_if(m_columns.begin(), m_columns.end(), [&](const TColumn &c) { return c.Name == column; });
    if (found == m_columns.end()) {
        m_columns.append(TColumn{column, 0, {}, {}});
        // A new column is appended, so its entry is the last one.
        found = m_columns.end() - 1;
    }
    ++found->RejectedRows;
    ++found->Reasons[reason];
    return *found;
}

QStringList TDryRunReport::Lines() const
{
    QStringList lines;
    lines << QStringLiteral("Dry run, %1: %2 rows checked, %3 would be rejected")
                 .arg(m_table)
                 .arg(m_checkedRows)
                 .arg(m_rejectedRows);
    for (const TColumn &column : m_columns) {
        lines << QStringLiteral("  Column %1: %2 rows").arg(column.Name).arg(column.RejectedRows);
        // Reasons come out in QMap key order, that is sorted by reason text, not by count.
        for (auto reason = column.Reasons.cbegin(); reason != column.Reasons.cend(); ++reason)
            lines << QStringLiteral("    %1 rows: %2").arg(reason.value()).arg(reason.key());
        for (const TExample &example : column.Examples)
            lines << QStringLiteral("    e.g.%1, key %2, value '%3'").arg(example.Position, example.Key, example.Value);
    }
    return lines;
}
