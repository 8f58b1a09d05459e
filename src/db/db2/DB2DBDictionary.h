#pragma once

#include "db/UniDBDictionary.h"

// The DB2 data dictionary: schemas and the current schema from the system
// catalog, primary-key and identity columns from syscat.COLUMNS; names
// given to the metadata service are double-quoted.
class TDB2DBDictionary : public TUniDBDictionary
{
public:
    // Errors of the catalog query reach the caller.
    void GetConstraints(const QString &schema, const QString &table, TTableInfo &info) override;
    QString PrepareName(const QString &name) const override;
    // SYSSCHEMATA, or the schemas of systables when that gives nothing;
    // errors of either query give no names.
    QStringList GetSchemas() override;
    // Empty when the server cannot tell.
    QString GetDefaultSchema() override;
    // Columns of a distinct type are described by their source type, the
    // type a target without that distinct type needs.
    std::unique_ptr<TTableInfo> GetTableInfo(const QString &schema, const QString &table) override;

protected:
    // Binary character columns read "char(16) for bit data",
    // "varchar(100) for bit data" and "long varchar for bit data", as DB2
    // declares them.
    QString ColumnTypeText(const TDbMetaData &meta) const override;

private:
    // Rewrites the type text of distinct-type columns from syscat; the names
    // stay when the catalog cannot be read.
    void ResolveDistinctTypes(const QString &schema, const QString &table, TTableInfo &info) const;
    // Trimmed values of one column; no values when the query fails.
    QStringList TrimmedValuesOrNone(const QString &sql, const QString &column) const;
};
