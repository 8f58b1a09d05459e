#pragma once

#include "db/DBHelper.h"

// The PostgreSQL dialect: double-quoted identifiers, "limit N", upsert with
// "on conflict (key) do update", to_timestamp for every date type (the
// kind's date parser casts the result to the column's type).
class TPostgresDBHelper : public TDBHelper
{
public:
    QString QuoteName(const QString &name) const override;
    QString BuildMergeStatement(const QString &schema, const QString &table, const QStringList &values,
                                const QStringList &fields, const QString &keyField) const override;
    bool HasStringToDateFunction() const override;
    QString GetStringToDateFunction(TFieldType fieldType) const override;
    QString GetTestQuery() const override;
    QString LimitRows(const QString &sql, int count) const override;
    bool HasBooleanLiterals() const override;
};
