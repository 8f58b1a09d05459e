#pragma once

#include "db/DBHelper.h"

// The SQLite dialect: double-quoted identifiers, "limit N", upsert with
// "on conflict (key) do update". SQLite has no function that reads a date
// by a mask, so the kind's date parser hands over ISO texts instead.
class TSqliteDBHelper : public TDBHelper
{
public:
    QString QuoteName(const QString &name) const override;
    QString BuildMergeStatement(const QString &schema, const QString &table, const QStringList &values,
                                const QStringList &fields, const QString &keyField) const override;
    bool HasStringToDateFunction() const override;
    QString GetTestQuery() const override;
    QString LimitRows(const QString &sql, int count) const override;
    bool HasSchemas() const override;
};
