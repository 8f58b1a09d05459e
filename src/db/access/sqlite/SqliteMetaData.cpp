#include "db/access/sqlite/SqliteMetaData.h"

#include "db/access/sqlite/SqliteDeclaredType.h"
#include "db/access/sqlite/SqliteError.h"

#include <QFileInfo>
#include <sqlite3.h>

namespace {

// Closes the statement however the reading ends.
class TStatementGuard
{
public:
    explicit TStatementGuard(sqlite3_stmt *stmt) : m_stmt(stmt) {}
    // sqlite3_finalize accepts a null statement, so a failed prepare is covered too.
    ~TStatementGuard() { sqlite3_finalize(m_stmt); }
    TStatementGuard(const TStatementGuard &) = delete;
    TStatementGuard &operator=(const TStatementGuard &) = delete;

private:
    sqlite3_stmt *m_stmt;
};

// NULL and INTEGER keep their kind. Every other storage class, REAL and BLOB among them, is read
// as UTF-8 text, so a default of 1.5 comes back as "1.5".
QVariant columnValue(sqlite3_stmt *stmt, int column)
{
    switch (sqlite3_column_type(stmt, column)) {
    case SQLITE_NULL:
        return QVariant();
    case SQLITE_INTEGER:
        return QVariant(static_cast<qint64>(sqlite3_column_int64(stmt, column)));
    default:
        return QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(stmt, column)),
                                 sqlite3_column_bytes(stmt, column));
    }
}

// Relative names resolve against the current directory, so "a.db" equals its full path.
QString absolutePath(const QString &fileName)
{
    return QFileInfo(fileName).absoluteFilePath();
}

// Negative values, which the type parser uses for absent numbers, become NULL.
QVariant orNull(int value)
{
    return value >= 0 ? QVariant(value) : QVariant();
}

} // namespace

TSqliteMetaData::TSqliteMetaData(sqlite3 *db, const QString &mainFileName, bool wideText)
    : m_db(db), m_mainFileName(mainFileName), m_wideText(wideText)
{
}

TDbMetaTable TSqliteMetaData::read(TDbMetaKind kind, const TDbRestrictions &restrictions)
{
    // Schemas are reloaded on each call, so databases attached since the last call appear.
    m_restrictions = restrictions;
    loadSchemas();
    TDbMetaTable result = TDbMetaTable::forKind(kind);
    switch (kind) {
    case TDbMetaKind::Tables: addTables(result); break;
    case TDbMetaKind::Columns: addColumns(result); break;
    case TDbMetaKind::Indexes: addIndexes(result); break;
    case TDbMetaKind::IndexColumns: addIndexColumns(result); break;
    }
    return result;
}

// Binds each text to ?1, ?2 and so on, in order. SQLITE_STATIC needs the bytes to outlive the
// stepping. So the UTF-8 copies stay in texts, which is filled completely before any binding so
// that no reallocation moves a bound buffer.
TSqliteMetaData::TRows TSqliteMetaData::select(const char *sql, const QStringList &binds) const
{
    sqlite3_stmt *stmt = nullptr;
    int rc = sqlite3_prepare_v2(m_db, sql, -1, &stmt, nullptr);
    TStatementGuard guard(stmt);
    if (rc != SQLITE_OK)
        throw TSqliteError::fromConnection(m_db, rc, QStringLiteral("Can not read the database's metadata."));
    std::vector<QByteArray> texts;
    for (const QString &bind : binds)
        texts.push_back(bind.toUtf8());
    for (std::size_t i = 0; i < texts.size(); ++i)
        sqlite3_bind_text(stmt, static_cast<int>(i + 1), texts[i].constData(), static_cast<int>(texts[i].size()),
                          SQLITE_STATIC);
    TRows rows;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        std::vector<QVariant> row;
        for (int column = 0; column < sqlite3_column_count(stmt); ++column)
            row.push_back(columnValue(stmt, column));
        rows.push_back(std::move(row));
    }
    // Any end other than SQLITE_DONE, SQLITE_BUSY for one, throws, and the rows read so far are
    // dropped.
    if (rc != SQLITE_DONE)
        throw TSqliteError::fromConnection(m_db, rc, QStringLiteral("Can not read the database's metadata."));
    return rows;
}

// main gets the connection's file name as its catalog, or NULL when that name is empty. An
// attached database gets its file, and one with an empty file name gets a NULL catalog.
void TSqliteMetaData::loadSchemas()
{
    m_schemas.clear();
    for (const auto &row : select("select name, file from pragma_database_list order by seq", {})) {
        TSchema schema;
        schema.name = row[0].toString();
        const QString file = row[1].toString();
        if (schema.name == QLatin1String("main"))
            schema.catalog = m_mainFileName.isEmpty() ? QVariant() : QVariant(m_mainFileName);
        else if (!file.isEmpty())
            schema.catalog = file;
        m_schemas.push_back(schema);
    }
}

// An empty or absent restriction matches everything; others compare case-insensitively.
bool TSqliteMetaData::matches(const char *restriction, const QString &value) const
{
    const QString wanted = m_restrictions.value(QLatin1String(restriction));
    return wanted.isEmpty() || wanted.compare(value, Qt::CaseInsensitive) == 0;
}

// A catalog restriction never matches a schema without a file. Otherwise the texts must match as
// written or as absolute paths.
bool TSqliteMetaData::catalogMatches(const TSchema &schema) const
{
    const QString wanted = m_restrictions.value(QStringLiteral("TABLE_CATALOG"));
    if (wanted.isEmpty())
        return true;
    if (schema.catalog.isNull())
        return false;
    const QString catalog = schema.catalog.toString();
    return wanted == catalog || absolutePath(wanted) == absolutePath(catalog);
}

std::vector<TSqliteMetaData::TTable> TSqliteMetaData::tables() const
{
    std::vector<TTable> result;
    for (const TSchema &schema : m_schemas) {
        if (!catalogMatches(schema) || !matches("TABLE_SCHEMA", schema.name))
            continue;
        // The schema name cannot be a parameter; quoting it keeps any name safe.
        const QByteArray sql = "select name, upper(type) from \"" + schema.name.toUtf8().replace("\"", "\"\"")
            + "\".sqlite_schema where type in ('table', 'view') and name not like 'sqlite\\_%' escape '\\' "
              "order by name";
        // SQLite's own "sqlite_" tables are skipped; the escape makes '_' literal instead of
        // standing for any one character. The type is upper-cased, so TABLE_TYPE compares against
        // TABLE or VIEW.
        for (const auto &row : select(sql.constData(), {})) {
            // Points into m_schemas, so it stays valid only until loadSchemas runs again.
            const TTable table{&schema, row[0].toString(), row[1].toString()};
            if (matches("TABLE_NAME", table.name) && matches("TABLE_TYPE", table.type))
                result.push_back(table);
        }
    }
    return result;
}

void TSqliteMetaData::addTables(TDbMetaTable &result) const
{
    for (const TTable &table : tables())
        result.addRow({table.schema->catalog, table.schema->name, table.name, table.type});
}

void TSqliteMetaData::addColumns(TDbMetaTable &result) const
{
    for (const TTable &table : tables()) {
        // The table and then the schema are bound as ?1 and ?2.
        const TRows columns = select("select cid, name, type, \"notnull\", dflt_value, pk "
                                     "from pragma_table_info(?1, ?2) order by cid",
                                     {table.name, table.schema->name});
        for (const auto &column : columns) {
            const QString name = column[1].toString();
            if (!matches("COLUMN_NAME", name))
                continue;
            const TSqliteDeclaredType type = TSqliteDeclaredType::parse(column[2].toString(), m_wideText);
            QVariant length, precision, scale;
            // "numeric(12,2)" gives precision 12 and scale 2, "numeric(12)" gives 12 and 0, and
            // plain "numeric" gives NULL for both. Types that are neither numeric nor text leave
            // all three NULL.
            if (type.isNumeric()) {
                precision = orNull(type.length());
                scale = type.scale() >= 0 ? QVariant(type.scale()) : type.length() >= 0 ? QVariant(0) : QVariant();
            } else if (type.isTextOrBinary()) {
                // An unbounded text, or a declared length of 0, reports -1.
                length = type.length() > 0 ? type.length() : -1;
            }
            // An integer key column ("integer primary key", a rowid) never holds NULL.
            const bool integerKey = column[5].toInt() > 0
                && column[2].toString().compare(QLatin1String("integer"), Qt::CaseInsensitive) == 0;
            const bool notNull = column[3].toInt() != 0 || integerKey;
            // Ordinals start at 1 from cid. Nullable is 1 unless notNull holds, and column[4] is
            // the default as SQL text.
            result.addRow({table.schema->catalog, table.schema->name, table.name, name, column[0].toInt() + 1,
                           type.baseName(), length, precision, scale, notNull ? 0 : 1, column[4]});
        }
    }
}

// A key without an index of its own (no origin "pk") gets a unique index named "sqlite_pk_" plus
// the table name. It is added only when the key has exactly one column, whose name goes in
// rowidKeyColumn; a key of several columns gets none.
std::vector<TSqliteMetaData::TIndex> TSqliteMetaData::indexes(const TTable &table) const
{
    std::vector<TIndex> result;
    bool hasKeyIndex = false;
    for (const auto &row : select("select name, \"unique\", origin from pragma_index_list(?1, ?2) order by name",
                                  {table.name, table.schema->name})) {
        result.push_back(TIndex{row[0].toString(), row[1].toInt() != 0, QString()});
        hasKeyIndex = hasKeyIndex || row[2].toString() == QLatin1String("pk");
    }
    if (hasKeyIndex)
        return result;
    const TRows keys = select("select name from pragma_table_info(?1, ?2) where pk > 0",
                              {table.name, table.schema->name});
    if (keys.size() == 1)
        result.push_back(TIndex{QStringLiteral("sqlite_pk_") + table.name, true, keys[0][0].toString()});
    return result;
}

void TSqliteMetaData::addIndexes(TDbMetaTable &result) const
{
    for (const TTable &table : tables()) {
        // Only tables are read; rows typed VIEW are skipped.
        if (table.type != QLatin1String("TABLE"))
            continue;
        for (const TIndex &index : indexes(table)) {
            if (matches("INDEX_NAME", index.name))
                result.addRow({table.schema->catalog, table.schema->name, table.name, table.schema->catalog,
                               table.schema->name, index.name, index.unique ? 1 : 0});
        }
    }
}

void TSqliteMetaData::addIndexColumns(TDbMetaTable &result) const
{
    for (const TTable &table : tables()) {
        if (table.type != QLatin1String("TABLE"))
            continue;
        for (const TIndex &index : indexes(table)) {
            if (!matches("INDEX_NAME", index.name))
                continue;
            const std::vector<QVariant> prefix = {table.schema->catalog, table.schema->name, table.name,
                                                  table.schema->catalog, table.schema->name, index.name};
            // An expression column's NULL name turns into an empty text, which passes only when no
            // COLUMN_NAME restriction is set.
            auto addColumn = [&](const QVariant &column, int position, bool descending) {
                if (!matches("COLUMN_NAME", column.toString()))
                    return;
                std::vector<QVariant> row = prefix;
                row.insert(row.end(), {column, position, descending ? QStringLiteral("DESC") : QStringLiteral("ASC")});
                result.addRow(std::move(row));
            };
            if (!index.rowidKeyColumn.isEmpty()) {
                addColumn(index.rowidKeyColumn, 1, false);
                continue;
            }
            // An expression column has no name: NULL.
            for (const auto &row : select("select seqno, name, \"desc\" from pragma_index_xinfo(?1, ?2) "
                                          "where key = 1 order by seqno",
                                          {index.name, table.schema->name}))
                addColumn(row[1], row[0].toInt() + 1, row[2].toInt() != 0);
        }
    }
}
