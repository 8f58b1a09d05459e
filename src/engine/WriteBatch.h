#pragma once

#include "db/access/DbParamArray.h"

#include <QString>
#include <QStringList>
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
    void Clear();

    int Count() const { return m_values.rowCount(); }
    bool IsEmpty() const { return Count() == 0; }
    // Characters of the source texts held, to keep the memory bounded.
    qint64 HeldChars() const { return m_heldChars; }
    // Every row held, one array row each.
    const TDbParamArray &Values() const { return m_values; }
    const TRow &Row(int row) const { return m_rows[static_cast<std::size_t>(row)]; }

private:
    TDbParamArray m_values{0, 0};
    std::vector<TRow> m_rows;
    qint64 m_heldChars = 0;
};
