#pragma once

#include "db/access/DbParamArray.h"
#include "engine/RejectedRow.h"

#include <QString>
#include <QStringList>
#include <utility>
#include <vector>

class TDbParams;

// Rows a database writer keeps back to send them together: the statement's
// parameter values of each row, by position, and what it needs should the
// row fail later: its source position, its source texts and the date texts
// that the log shows for the first rows of a run.
class TWriteBatch
{
public:
    struct TRow
    {
        QString Position;
        QStringList Texts;
        QString DateLog;
    };

    // Empties the batch for a statement of this many parameters.
    void Start(int paramCount);
    void Add(const TDbParams &params, const QString &position, const QStringList &texts, const QString &dateLog);
    // A row rejected before it got here, after the rows held so far.
    void AddRejected(const TRejectedRow &row);
    void Clear();

    int Count() const { return m_values.rowCount(); }
    // Neither rows nor rejected rows held.
    bool IsEmpty() const { return Count() == 0 && m_rejected.empty(); }
    // Characters of the source texts held, to keep the memory bounded.
    qint64 HeldChars() const { return m_heldChars; }
    // Every row held, one array row each.
    const TDbParamArray &Values() const { return m_values; }
    const TRow &Row(int row) const { return m_rows[static_cast<std::size_t>(row)]; }
    // The rejected rows that came after `row` rows of the batch.
    template <typename Visit>
    void ForRejectedAfter(int row, Visit visit) const
    {
        for (const auto &[after, rejected] : m_rejected) {
            if (after == row)
                visit(rejected);
        }
    }

private:
    TDbParamArray m_values{0, 0};
    std::vector<TRow> m_rows;
    std::vector<std::pair<int, TRejectedRow>> m_rejected;
    qint64 m_heldChars = 0;
};
