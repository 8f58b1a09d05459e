#pragma once

#include "db/DBHelper.h"

// The Oracle dialect: double-quoted identifiers, MERGE against dual, ROWNUM
// row limits, to_date / to_timestamp / to_timestamp_tz by field type.
class TOracleDBHelper : public TDBHelper
{
public:
    QString QuoteName(const QString &name) const override;
    QString BuildMergeStatement(const QString &schema, const QString &table, const QStringList &values,
                                const QStringList &fields, const QString &keyField) const override;
    QString GetCurrentTimeExpr() const override;
    bool HasStringToDateFunction() const override;
    QString GetStringToDateFunction(TFieldType fieldType) const override;
    QString GetTestQuery() const override;
    QString LimitRows(const QString &sql, int count) const override;
    // The access layer cannot count the rows of a PIVOT / UNPIVOT query.
    bool SupportsRecordCountQuery(TDbConnection *connection, const QString &sql) const override;
};
