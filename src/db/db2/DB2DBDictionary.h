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

private:
    // Trimmed values of one column; no values when the query fails.
    QStringList TrimmedValuesOrNone(const QString &sql, const QString &column) const;
};
