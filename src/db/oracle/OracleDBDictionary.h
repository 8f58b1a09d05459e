#pragma once

#include "db/UniDBDictionary.h"

// The Oracle data dictionary: schemas, the current schema, column types,
// indexes and the primary key from the ALL_/USER_ catalog views. Schema and
// table names may come quoted; they are compared as the catalog stores them.
class TOracleDBDictionary : public TUniDBDictionary
{
public:
    // Errors reach the caller.
    QStringList GetSchemas() override;
    // Empty when the server cannot tell.
    QString GetDefaultSchema() override;
    TNameValueList GetDBFieldTypes(const QString &schema, const QString &table) override;
    // Columns, indexes and primary key; errors reach the caller.
    std::unique_ptr<TTableInfo> GetTableInfo(const QString &schema, const QString &table) override;

private:
    // "<prefix>'<schema>' " when a schema is given, else nothing.
    QString OwnerCondition(const QString &prefix, const QString &schema) const;
    QString TableLiteral(const QString &table) const;
    void ReadOracleColumns(const QString &schema, const QString &table, TTableInfo &info);
    void ReadOracleIndexes(const QString &schema, const QString &table, TTableInfo &info);
    void ReadPrimaryKey(const QString &schema, const QString &table, TTableInfo &info);
};
