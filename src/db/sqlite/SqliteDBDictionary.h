#pragma once

#include "db/UniDBDictionary.h"

// The SQLite data dictionary: one schema, "main" (an empty schema name
// means the same); primary-key columns from the table's pragma.
class TSqliteDBDictionary : public TUniDBDictionary
{
public:
    QStringList GetSchemas() override;
    QString GetDefaultSchema() override;
    QStringList GetTables(const QString &schema) override;
    QStringList GetViews(const QString &schema) override;
    // Errors of the pragma query reach the caller.
    void GetConstraints(const QString &schema, const QString &table, TTableInfo &info) override;

    static QString MainSchema() { return QStringLiteral("main"); }

private:
    static QString SchemaOrMain(const QString &schema);
};
