/*
 * Splits the script text into statements and runs each through one query on the script's
 * connection. That query is the caller's data-set query when one is set, or one created and owned
 * for the call. A failing statement is counted and handed to the error handler, whose answer
 * decides whether to throw, stop or go on. Each successful statement is reported to the statement
 * handler. Macro search and expansion share one scanner walk that skips literals, quoted names and
 * comments.
 */
#include "db/access/DbScript.h"

#include "app/AppException.h"
#include "db/access/DbConnection.h"
#include "db/access/DbQuery.h"
#include "db/access/SqlTextScanner.h"

#include <memory>

namespace {

bool isMacroChar(QChar c)
{
    return c.isLetterOrNumber() || c == QLatin1Char('_');
}

// Calls visit(start, end, name) for each "&name" outside literals; "&&name"
// counts as a macro as well (its first "&" is part of the marker).
template <typename Visit>
void forEachMacro(const QString &sql, Visit visit)
{
    qsizetype pos = 0;
    while (pos < sql.size()) {
        qsizetype end = pos;
        if (TSqlTextScanner::partAt(sql, pos, end) != TSqlTextScanner::pkCode) {
            pos = end;
            continue;
        }
        if (sql[pos] != QLatin1Char('&')) {
            ++pos;
            continue;
        }
        qsizetype nameStart = pos + 1;
        if (nameStart < sql.size() && sql[nameStart] == QLatin1Char('&'))
            ++nameStart;
        qsizetype nameEnd = nameStart;
        while (nameEnd < sql.size() && isMacroChar(sql[nameEnd]))
            ++nameEnd;
        if (nameEnd > nameStart)
            visit(pos, nameEnd, sql.mid(nameStart, nameEnd - nameStart));
        // Moves at least one character, so an "&" with no name after it, as in "a & b", is passed
        // over as plain code.
        pos = std::max(nameEnd, pos + 1);
    }
}

} // namespace

QStringList TDbScript::findMacros(const QString &sql)
{
    QStringList names;
    forEachMacro(sql, [&names](qsizetype, qsizetype, const QString &name) {
        // Duplicates are compared without case, so "&Dept" then "&DEPT" yields only "Dept", the
        // first spelling.
        if (!names.contains(name, Qt::CaseInsensitive))
            names << name;
    });
    return names;
}

QString TDbScript::expandMacros(const QString &sql, const QMap<QString, QString> &values)
{
    QString result;
    qsizetype copied = 0;
    forEachMacro(sql, [&](qsizetype start, qsizetype end, const QString &name) {
        // A linear search because map keys compare with case; when keys differ only in case, the
        // first in map order wins. A macro with no matching key is left as written, since copied
        // does not move.
        for (auto it = values.cbegin(); it != values.cend(); ++it) {
            if (it.key().compare(name, Qt::CaseInsensitive) == 0) {
                // Copies the text since the last replacement, then the value; for "&&x" the whole
                // marker, both "&" included, is replaced.
                result += QStringView(sql).mid(copied, start - copied);
                result += it.value();
                copied = end;
                return;
            }
        }
    });
    // Appends the rest after the last replaced macro, or the whole text when none matched.
    result += QStringView(sql).mid(copied);
    return result;
}

bool TDbScript::execute()
{
    if (!m_connection)
        throw AppException(QStringLiteral("Script has no connection"));
    m_failed = 0;
    const std::vector<TSqlScriptSplitter::TStatement> statements = TSqlScriptSplitter::split(m_sql);

    std::unique_ptr<TDbQuery> ownQuery;
    // Without a data-set the query lives in ownQuery and is destroyed when execute returns, by
    // throw or by return.
    TDbQuery *query = m_dataSet;
    if (!query) {
        ownQuery = std::make_unique<TDbQuery>(m_connection);
        query = ownQuery.get();
    }
    query->setConnection(m_connection);
    query->setParamCheck(false);

    for (std::size_t i = 0; i < statements.size(); ++i) {
        const TSqlScriptSplitter::TStatement &statement = statements[i];
        TStatementResult result;
        // Points into the local statements vector, so the result is valid only during the
        // m_onStatement call.
        result.statement = &statement;
        try {
            query->setSql(statement.sql);
            result.returnedRows = query->execute();
            result.rowsAffected = query->rowsAffected();
        } catch (const DbException &error) {
            ++m_failed;
            // Without a handler every failure is rethrown after it is counted.
            const TErrorAction action = m_onError ? m_onError(statement, error) : eaFail;
            if (action == eaFail)
                throw;
            if (action == eaAbort)
                return false;
            // A lost connection cannot run the remaining statements.
            if (!m_connection->connected())
                throw;
            continue;
        }
        if (m_onStatement)
            m_onStatement(result);
        // Only the final statement's result set may stay open, and only on the caller's data-set;
        // a script of three SELECTs leaves the third readable.
        const bool last = i + 1 == statements.size();
        if (!last || !m_dataSet)
            query->close();
    }
    // m_failed is above zero when any failure was continued past, so such a run answers false.
    return m_failed == 0;
}
