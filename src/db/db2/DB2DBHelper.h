#pragma once

#include "db/DBHelper.h"

// The DB2 dialect: double-quoted identifiers, MERGE over a VALUES row,
// "fetch first N rows only", TIMESTAMP_FORMAT for every date type.
class TDB2DBHelper : public TDBHelper
{
public:
    QString QuoteName(const QString &name) const override;
    QString BuildMergeStatement(const QString &schema, const QString &table, const QStringList &values,
                                const QStringList &fields, const QString &keyField) const override;
    bool HasStringToDateFunction() const override;
    QString GetStringToDateFunction(TFieldType fieldType) const override;
    QString GetTestQuery() const override;
    QString LimitRows(const QString &sql, int count) const override;
    // Version 6 servers cannot count the rows of an arbitrary query.
    bool SupportsRecordCountQuery(TDbConnection *connection, const QString &sql) const override;
};
