#pragma once

#include "db/access/DbMetaTable.h"
#include "db/access/odbc/OdbcApi.h"

#include <functional>

class TOdbcConnection;
class TOdbcResultSet;

// Answers the metadata kinds from the ODBC catalog functions (SQLTables,
// SQLColumns, SQLStatistics). Names are matched exactly: pattern characters
// in them are escaped, and rows are checked again on the client, since not
// every driver honours the escape.
class TOdbcCatalog
{
public:
    explicit TOdbcCatalog(TOdbcConnection &connection) : m_connection(connection) {}

    TDbMetaTable read(TDbMetaKind kind, const TDbRestrictions &restrictions);

private:
    using TCall = std::function<SQLRETURN(SQLHSTMT)>;
    using TRowReader = std::function<void(TOdbcResultSet &)>;

    void run(const TCall &call, const TRowReader &reader, const QString &what);
    void readTables(const TDbRestrictions &restrictions, TDbMetaTable &table);
    void readColumns(const TDbRestrictions &restrictions, TDbMetaTable &table);
    void readIndexes(TDbMetaKind kind, const TDbRestrictions &restrictions, TDbMetaTable &table);
    void readTableIndexes(TDbMetaKind kind, const QString &catalog, const QString &schema, const QString &tableName,
                          const TDbRestrictions &restrictions, TDbMetaTable &table);
    QString pattern(const QString &name) const;
    QString catalogArgument(const TDbRestrictions &restrictions) const;

    TOdbcConnection &m_connection;
};
