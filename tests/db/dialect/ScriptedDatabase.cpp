/*
 * Keeps a process-wide, mutex-guarded table of live scripted databases. Each instance adds itself
 * by name when constructed and removes itself when destroyed, so the driver can reach it through
 * find. Tests script answers keyed by exact statement text with answer, accept or fail, and each
 * call replaces any earlier answer for that text. run logs the text and then returns the answer or
 * throws. Metadata requests are logged with their restrictions and answered from the rows given to
 * setMetaRows, keeping only rows whose restricted columns match as text. Every method takes the
 * instance mutex, so calls from several threads do not interleave on its state.
 */
#include "db/dialect/ScriptedDatabase.h"

#include "db/access/DbException.h"

#include <QHash>

namespace {

// Registry of live instances by name; every access to byName below takes mutex first.
struct TDatabases
{
    std::mutex mutex;
    QHash<QString, TScriptedDatabase *> byName;
};

TDatabases &databases()
{
    // A function-local static is built on first use, so the registry exists before any instance
    // registers, whatever the order of static initialization.
    static TDatabases instance;
    return instance;
}

QString kindName(TDbMetaKind kind)
{
    switch (kind) {
    case TDbMetaKind::Tables:
        return QStringLiteral("Tables");
    case TDbMetaKind::Columns:
        return QStringLiteral("Columns");
    case TDbMetaKind::Indexes:
        return QStringLiteral("Indexes");
    case TDbMetaKind::IndexColumns:
        return QStringLiteral("IndexColumns");
    }
    // Reached only for a value outside the four listed kinds; the log line then carries an empty
    // kind name.
    return QString();
}

// A row passes only if every restriction names a column of the table and the row's cell there, as
// text, equals the restriction's value; no restrictions lets every row pass. Example: with columns
// [SCHEMA, NAME] and restriction NAME=T1, row [S, T1] passes, [S, t1] fails because the comparison
// is case-sensitive, and a restriction on a column not in the list rejects every row.
bool matches(const QStringList &columns, const QVariantList &row, const TDbRestrictions &restrictions)
{
    for (auto it = restrictions.cbegin(); it != restrictions.cend(); ++it) {
        const qsizetype column = columns.indexOf(it.key());
        // A row shorter than the column list fails here rather than being indexed past its end.
        if (column < 0 || column >= row.size() || row[column].toString() != it.value())
            return false;
    }
    return true;
}

} // namespace

// QHash::insert overwrites, so a second instance with the same name replaces the first in the
// table.
TScriptedDatabase::TScriptedDatabase(const QString &name) : m_name(name)
{
    std::lock_guard lock(databases().mutex);
    databases().byName.insert(name, this);
}

// Removing by name stops find from returning this instance before its members are destroyed.
TScriptedDatabase::~TScriptedDatabase()
{
    std::lock_guard lock(databases().mutex);
    databases().byName.remove(m_name);
}

TScriptedDatabase *TScriptedDatabase::find(const QString &name)
{
    std::lock_guard lock(databases().mutex);
    return databases().byName.value(name, nullptr);
}

// Scripts a result set; rowsAffected stays -1 and fails stays false. The key is the exact text, so
// any difference in whitespace or case is a different statement.
void TScriptedDatabase::answer(const QString &sql, const QStringList &columns, const QList<QVariantList> &rows)
{
    TAnswer answer;
    answer.columns = columns;
    answer.rows = rows;
    std::lock_guard lock(m_mutex);
    m_answers.insert(sql, answer);
}

void TScriptedDatabase::accept(const QString &sql, qint64 rowsAffected)
{
    TAnswer answer;
    answer.rowsAffected = rowsAffected;
    std::lock_guard lock(m_mutex);
    m_answers.insert(sql, answer);
}

// The answer is stored like any other and only turns into a DbException when run meets it.
void TScriptedDatabase::fail(const QString &sql, const QString &message, const QString &sqlState)
{
    TAnswer answer;
    answer.fails = true;
    answer.errorMessage = message;
    answer.sqlState = sqlState;
    std::lock_guard lock(m_mutex);
    m_answers.insert(sql, answer);
}

// Replaces, rather than extends, the rows for that kind; the enum value indexes the four-slot
// array.
void TScriptedDatabase::setMetaRows(TDbMetaKind kind, const QList<QVariantList> &rows)
{
    std::lock_guard lock(m_mutex);
    m_metaRows[static_cast<std::size_t>(kind)] = rows;
}

QStringList TScriptedDatabase::log() const
{
    std::lock_guard lock(m_mutex);
    return m_log;
}

void TScriptedDatabase::clearLog()
{
    std::lock_guard lock(m_mutex);
    m_log.clear();
}

// The text is logged before the lookup, so unknown and failing statements still appear in the log.
// Unknown text throws with state 42000, a scripted failure throws its own message and state, and
// anything else returns a copy of the stored answer.
TScriptedDatabase::TAnswer TScriptedDatabase::run(const QString &sql)
{
    std::lock_guard lock(m_mutex);
    m_log << sql;
    const auto it = m_answers.constFind(sql);
    if (it == m_answers.cend())
        throw DbException(QStringLiteral("The scripted database has no answer for: ") + sql, QStringLiteral("42000"));
    if (it->fails)
        throw DbException(it->errorMessage, it->sqlState);
    return *it;
}

void TScriptedDatabase::note(const QString &event)
{
    std::lock_guard lock(m_mutex);
    m_log << event;
}

// The log line joins the restrictions in their iteration order; for example {NAME=T1, SCHEMA=S}
// gives "metadata Tables NAME=T1, SCHEMA=S".
TDbMetaTable TScriptedDatabase::metadata(TDbMetaKind kind, const TDbRestrictions &restrictions)
{
    std::lock_guard lock(m_mutex);
    QStringList given;
    for (auto it = restrictions.cbegin(); it != restrictions.cend(); ++it)
        given << it.key() + QLatin1Char('=') + it.value();
    m_log << QStringLiteral("metadata ") + kindName(kind) + QLatin1Char(' ') + given.join(QStringLiteral(", "));

    // The table from forKind supplies the column names that matches uses to find restricted cells,
    // so rows from setMetaRows must follow that column order.
    TDbMetaTable table = TDbMetaTable::forKind(kind);
    for (const QVariantList &row : m_metaRows[static_cast<std::size_t>(kind)]) {
        if (matches(table.columns, row, restrictions))
            table.addRow(std::vector<QVariant>(row.cbegin(), row.cend()));
    }
    return table;
}
