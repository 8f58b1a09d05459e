/*
 * Answers the table, column and index metadata queries by calling SQLTablesW, SQLColumnsW or
 * SQLStatisticsW on a statement handle and turning each fetched row into a TDbMetaTable row.
 * read() dispatches on the kind; run() makes the statement, passes the catalog call's return code
 * to TOdbcDiagnostics::check and hands each fetched row to a reader lambda. Name restrictions are
 * sent to the driver as escaped search patterns, and every row is compared again with matches()
 * before it is added. Index queries without a table name first read the table list and then query
 * each table in turn.
 */
#include "db/access/odbc/OdbcCatalog.h"

#include "db/access/odbc/OdbcConnection.h"
#include "db/access/odbc/OdbcDiagnostics.h"
#include "db/access/odbc/OdbcHandle.h"
#include "db/access/odbc/OdbcResultSet.h"

#include <QRegularExpression>
#include <QSet>

namespace {

// Column numbers of the catalog functions' result sets (from 0).
namespace tables { enum { Catalog, Schema, Name, Type }; }
namespace columns {
// Positions in the SQLColumns result; Position jumps to 16 because the columns between Default and
// it are not read.
enum { Catalog, Schema, Table, Name, SqlType, TypeName, Size, BufferLength, Digits, Radix, Nullable, Remarks, Default,
       Position = 16 };
}
namespace statistics {
// Positions in the SQLStatistics result, in the order the ODBC standard gives them.
enum { Catalog, Schema, Table, NonUnique, Qualifier, IndexName, Type, Position, Column, AscDesc };
}

// A NULL column becomes an invalid QVariant, so the table receives NULL rather than empty text.
QVariant textOrNull(TOdbcResultSet &rows, int column)
{
    return rows.isNull(column) ? QVariant() : QVariant(rows.text(column));
}

// Same as textOrNull, but for integer columns, so NULL does not turn into 0.
QVariant intOrNull(TOdbcResultSet &rows, int column)
{
    return rows.isNull(column) ? QVariant() : QVariant(rows.int64(column));
}

// A row passes when each given restriction equals its column; a driver
// without catalogs reports none, which matches any catalog.
bool matches(const TDbRestrictions &restrictions, const QString &key, const QVariant &value)
{
    // A missing or empty restriction accepts every value.
    const auto it = restrictions.find(key);
    if (it == restrictions.end() || it.value().isEmpty())
        return true;
    if (key == QLatin1String("TABLE_CATALOG") && (!value.isValid() || value.toString().isEmpty()))
        return true;
    // Only the table type is compared without case, so a restriction "table" accepts a driver's
    // "TABLE"; all other keys must match exactly, case included.
    if (key == QLatin1String("TABLE_TYPE"))
        return value.toString().compare(it.value(), Qt::CaseInsensitive) == 0;
    return value.toString() == it.value();
}

// A null QString is passed as a null pointer with length 0, which ODBC reads as no restriction for
// that argument.
SQLWCHAR *argument(const QString &text)
{
    return text.isNull() ? nullptr : OdbcText(text);
}

SQLSMALLINT argumentLength(const QString &text)
{
    // Length in UTF-16 code units, which is the SQLWCHAR count the wide calls expect.
    return text.isNull() ? 0 : static_cast<SQLSMALLINT>(text.size());
}

// Binary types count here too, so they also get a length in the column list.
bool isCharacterType(SQLSMALLINT type)
{
    switch (type) {
    case SQL_CHAR: case SQL_VARCHAR: case SQL_WCHAR: case SQL_WVARCHAR: case SQL_BINARY: case SQL_VARBINARY:
    case SQL_LONGVARCHAR: case SQL_WLONGVARCHAR: case SQL_LONGVARBINARY:
        return true;
    default:
        return false;
    }
}

// Long types always report length -1 in readColumns.
bool isLongType(SQLSMALLINT type)
{
    return type == SQL_LONGVARCHAR || type == SQL_WLONGVARCHAR || type == SQL_LONGVARBINARY;
}

// Only these types get precision and scale in the column list.
bool isNumericType(SQLSMALLINT type)
{
    switch (type) {
    case SQL_DECIMAL: case SQL_NUMERIC: case SQL_SMALLINT: case SQL_INTEGER: case SQL_BIGINT: case SQL_TINYINT:
    case SQL_REAL: case SQL_FLOAT: case SQL_DOUBLE:
        return true;
    default:
        return false;
    }
}

} // namespace

// The table starts with the columns of the requested kind; both index kinds share one reader that
// branches on kind.
TDbMetaTable TOdbcCatalog::read(TDbMetaKind kind, const TDbRestrictions &restrictions)
{
    TDbMetaTable table = TDbMetaTable::forKind(kind);
    switch (kind) {
    case TDbMetaKind::Tables:
        readTables(restrictions, table);
        break;
    case TDbMetaKind::Columns:
        readColumns(restrictions, table);
        break;
    case TDbMetaKind::Indexes:
    case TDbMetaKind::IndexColumns:
        readIndexes(kind, restrictions, table);
        break;
    }
    return table;
}

void TOdbcCatalog::run(const TCall &call, const TRowReader &reader, const QString &what)
{
    // Each catalog call gets its own statement handle on this connection, living only for this
    // run.
    TOdbcHandle statement(SQL_HANDLE_STMT, m_connection.handle());
    // The call's return code goes to check with what as the description of the action, before any
    // row is fetched.
    TOdbcDiagnostics::check(call(statement.get()), SQL_HANDLE_STMT, statement.get(), what);
    // The connection's SQLGetData capabilities travel with the result set, which is then read row
    // by row.
    TOdbcResultSet rows(statement.get(), 100, TOdbcResultSet::TGetData{m_connection.boundGetData(), m_connection.blockGetData()});
    while (rows.fetch())
        reader(rows);
}

QString TOdbcCatalog::pattern(const QString &name) const
{
    // An empty name gives a null string, so the catalog argument imposes no restriction.
    if (name.isEmpty())
        return QString();
    const QString escape = m_connection.searchEscape();
    // Without an escape, '_' and '%' keep their wildcard meaning and the driver may return extra
    // rows.
    if (escape.isEmpty())
        return name; // the rows are filtered exactly afterwards
    QString result;
    // Each wildcard and the escape itself get the escape in front; with escape "\", "my_tab"
    // becomes "my\_tab".
    for (const QChar c : name) {
        if (c == QLatin1Char('_') || c == QLatin1Char('%') || QString(c) == escape)
            result += escape;
        result += c;
    }
    return result;
}

QString TOdbcCatalog::catalogArgument(const TDbRestrictions &restrictions) const
{
    const QString catalog = restrictions.value(QStringLiteral("TABLE_CATALOG"));
    // Drivers without catalogs are given a null catalog argument even when a catalog restriction
    // is set; matches() then lets their empty catalogs through.
    return m_connection.supportsCatalogs() && !catalog.isEmpty() ? catalog : QString();
}

void TOdbcCatalog::readTables(const TDbRestrictions &restrictions, TDbMetaTable &table)
{
    const QString catalog = catalogArgument(restrictions);
    const QString schema = pattern(restrictions.value(QStringLiteral("TABLE_SCHEMA")));
    const QString name = pattern(restrictions.value(QStringLiteral("TABLE_NAME")));
    // An empty type restriction becomes a null argument; otherwise the text is passed to the
    // driver as given.
    const QString type = restrictions.value(QStringLiteral("TABLE_TYPE")).isEmpty()
        ? QString() : restrictions.value(QStringLiteral("TABLE_TYPE"));
    run([&](SQLHSTMT statement) {
            return TOdbcApi::get().SQLTablesW(statement, argument(catalog), argumentLength(catalog), argument(schema),
                                              argumentLength(schema), argument(name), argumentLength(name),
                                              argument(type), argumentLength(type));
        },
        [&](TOdbcResultSet &rows) {
            std::vector<QVariant> row = {textOrNull(rows, tables::Catalog), textOrNull(rows, tables::Schema),
                                         textOrNull(rows, tables::Name), textOrNull(rows, tables::Type)};
            // Client-side check of every restriction, covering drivers that ignore the escape or
            // have none.
            if (matches(restrictions, QStringLiteral("TABLE_CATALOG"), row[0])
                && matches(restrictions, QStringLiteral("TABLE_SCHEMA"), row[1])
                && matches(restrictions, QStringLiteral("TABLE_NAME"), row[2])
                && matches(restrictions, QStringLiteral("TABLE_TYPE"), row[3]))
                table.addRow(std::move(row));
        },
        QStringLiteral("Reading the table list"));
}

void TOdbcCatalog::readColumns(const TDbRestrictions &restrictions, TDbMetaTable &table)
{
    const QString catalog = catalogArgument(restrictions);
    const QString schema = pattern(restrictions.value(QStringLiteral("TABLE_SCHEMA")));
    const QString name = pattern(restrictions.value(QStringLiteral("TABLE_NAME")));
    const QString column = pattern(restrictions.value(QStringLiteral("COLUMN_NAME")));
    run([&](SQLHSTMT statement) {
            return TOdbcApi::get().SQLColumnsW(statement, argument(catalog), argumentLength(catalog), argument(schema),
                                               argumentLength(schema), argument(name), argumentLength(name),
                                               argument(column), argumentLength(column));
        },
        [&](TOdbcResultSet &rows) {
            // The driver's SQL type decides below which of length, precision and scale the row
            // gets.
            const auto sqlType = static_cast<SQLSMALLINT>(rows.int64(columns::SqlType));
            const QVariant size = intOrNull(rows, columns::Size);
            QVariant length;
            if (isCharacterType(sqlType)) {
                const qint64 declared = size.isValid() ? size.toLongLong() : 0;
                // Long types, a missing or non-positive size, or a size at or above 0x3fffffff
                // give -1; a VARCHAR with size 50 gives 50, a SQL_LONGVARCHAR gives -1.
                length = isLongType(sqlType) || declared <= 0 || declared >= 0x3fffffff ? QVariant(qint64(-1)) : size;
            }
            const bool numeric = isNumericType(sqlType);
            // Precision comes from COLUMN_SIZE and scale from DECIMAL_DIGITS, and only numeric
            // types have them; all others leave both NULL.
            QVariant precision = numeric ? size : QVariant();
            QVariant scale = numeric ? intOrNull(rows, columns::Digits) : QVariant();
            // Some drivers (sqliteodbc) answer the declared text, "numeric(10,2)":
            // its figures are the declaration itself.
            static const QRegularExpression declared(QStringLiteral(R"(^\s*([^(]*?)\s*\(\s*(\d+)\s*(?:,\s*(\d+)\s*)?\)\s*$)"));
            // Lowercased before matching, so the stored type name is always lowercase.
            QString typeName = rows.text(columns::TypeName).toLower();
            const QRegularExpressionMatch match = declared.match(typeName);
            // A declared name replaces the driver's figures: "numeric(10,2)" gives type "numeric",
            // precision 10 and scale 2; "numeric(10)" gives scale 0; "varchar(20)" gives length
            // 20; for any other type only the name is shortened.
            if (match.hasMatch()) {
                typeName = match.captured(1);
                if (numeric) {
                    precision = match.captured(2).toLongLong();
                    scale = match.captured(3).isEmpty() ? qint64(0) : match.captured(3).toLongLong();
                } else if (isCharacterType(sqlType)) {
                    length = match.captured(2).toLongLong();
                }
            }
            // The order must follow the columns TDbMetaTable::forKind sets up for Columns.
            std::vector<QVariant> row = {
                textOrNull(rows, columns::Catalog), textOrNull(rows, columns::Schema), textOrNull(rows, columns::Table),
                textOrNull(rows, columns::Name), intOrNull(rows, columns::Position),
                QVariant(typeName), length, precision, scale,
                QVariant(qint64(rows.int64(columns::Nullable) == SQL_NULLABLE ? 1 : 0)),
                textOrNull(rows, columns::Default)};
            if (matches(restrictions, QStringLiteral("TABLE_CATALOG"), row[0])
                && matches(restrictions, QStringLiteral("TABLE_SCHEMA"), row[1])
                && matches(restrictions, QStringLiteral("TABLE_NAME"), row[2])
                && matches(restrictions, QStringLiteral("COLUMN_NAME"), row[3]))
                table.addRow(std::move(row));
        },
        QStringLiteral("Reading the column list"));
}

void TOdbcCatalog::readIndexes(TDbMetaKind kind, const TDbRestrictions &restrictions, TDbMetaTable &table)
{
    const QString catalog = catalogArgument(restrictions);
    const QString tableName = restrictions.value(QStringLiteral("TABLE_NAME"));
    // With a table name there is one SQLStatistics call, and the schema and name are passed as
    // plain names, not patterns.
    if (!tableName.isEmpty()) {
        readTableIndexes(kind, catalog, restrictions.value(QStringLiteral("TABLE_SCHEMA")), tableName, restrictions, table);
        return;
    }
    // SQLStatistics needs one table: walk the tables of the restriction.
    TDbRestrictions tableRestrictions = restrictions;
    // Only base tables are walked, overriding any type restriction given, so views are not queried
    // for indexes.
    tableRestrictions.insert(QStringLiteral("TABLE_TYPE"), QStringLiteral("TABLE"));
    TDbMetaTable tableList = TDbMetaTable::forKind(TDbMetaKind::Tables);
    readTables(tableRestrictions, tableList);
    // Each listed table is queried with its own schema and name, while the caller's restrictions
    // still filter the index rows.
    for (const std::vector<QVariant> &row : tableList.rows)
        readTableIndexes(kind, catalog, row[tables::Schema].toString(), row[tables::Name].toString(), restrictions, table);
}

void TOdbcCatalog::readTableIndexes(TDbMetaKind kind, const QString &catalog, const QString &schema,
                                    const QString &tableName, const TDbRestrictions &restrictions, TDbMetaTable &table)
{
    // An empty schema becomes a null argument, so the driver does not restrict by schema.
    const QString schemaArgument = schema.isEmpty() ? QString() : schema;
    // Index names already emitted for this table, used only for the Indexes kind.
    QSet<QString> seen;
    run([&](SQLHSTMT statement) {
            // SQL_INDEX_ALL includes non-unique indexes; SQL_QUICK leaves the driver free to skip
            // computing statistics.
            return TOdbcApi::get().SQLStatisticsW(statement, argument(catalog), argumentLength(catalog),
                                                  argument(schemaArgument), argumentLength(schemaArgument),
                                                  OdbcText(tableName), static_cast<SQLSMALLINT>(tableName.size()),
                                                  SQL_INDEX_ALL, SQL_QUICK);
        },
        [&](TOdbcResultSet &rows) {
            // Table statistics rows and rows without a type or index name describe no index and
            // are skipped.
            if (rows.isNull(statistics::Type) || rows.int64(statistics::Type) == SQL_TABLE_STAT
                || rows.isNull(statistics::IndexName))
                return;
            const QVariant tableCatalog = textOrNull(rows, statistics::Catalog);
            const QVariant tableSchema = textOrNull(rows, statistics::Schema);
            const QVariant indexName = textOrNull(rows, statistics::IndexName);
            const QVariant qualifier = textOrNull(rows, statistics::Qualifier);
            // The index schema is INDEX_QUALIFIER when the driver gives one, else the table's
            // schema.
            const QVariant indexSchema = qualifier.isValid() && !qualifier.toString().isEmpty() ? qualifier : tableSchema;
            if (!matches(restrictions, QStringLiteral("TABLE_CATALOG"), tableCatalog)
                || !matches(restrictions, QStringLiteral("TABLE_SCHEMA"), tableSchema)
                || !matches(restrictions, QStringLiteral("TABLE_NAME"), textOrNull(rows, statistics::Table))
                || !matches(restrictions, QStringLiteral("INDEX_NAME"), indexName))
                return;
            // The index catalog is reported as the table's catalog.
            std::vector<QVariant> row = {tableCatalog, tableSchema, textOrNull(rows, statistics::Table), tableCatalog,
                                         indexSchema, indexName};
            if (kind == TDbMetaKind::Indexes) {
                // SQLStatistics gives one row per index column, so Indexes keeps only the first
                // row of each index name.
                if (seen.contains(indexName.toString()))
                    return;
                seen.insert(indexName.toString());
                // Unique is 1 exactly when NON_UNIQUE is 0.
                row.push_back(QVariant(qint64(rows.int64(statistics::NonUnique) == 0 ? 1 : 0)));
            } else {
                row.push_back(textOrNull(rows, statistics::Column));
                row.push_back(intOrNull(rows, statistics::Position));
                // "D" in any case means DESC; every other value is reported as ASC.
                row.push_back(rows.text(statistics::AscDesc).compare(QLatin1String("D"), Qt::CaseInsensitive) == 0
                                  ? QStringLiteral("DESC") : QStringLiteral("ASC"));
            }
            table.addRow(std::move(row));
        },
        QStringLiteral("Reading the indexes of %1").arg(tableName));
}
