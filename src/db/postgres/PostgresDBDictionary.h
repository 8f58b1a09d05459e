#pragma once

#include "db/UniDBDictionary.h"

// The PostgreSQL data dictionary: the server's schemas (system schemas left
// out), "public" when the server names no current schema; column types as
// the server spells them (format_type), primary-key and identity columns
// from information_schema.
class TPostgresDBDictionary : public TUniDBDictionary
{
public:
    QStringList GetSchemas() override;
    QString GetDefaultSchema() override;
    TNameValueList GetDBFieldTypes(const QString &schema, const QString &table) override;
    std::unique_ptr<TTableInfo> GetTableInfo(const QString &schema, const QString &table) override;
    // Errors of the catalog query reach the caller.
    void GetConstraints(const QString &schema, const QString &table, TTableInfo &info) override;

    static QString PublicSchema() { return QStringLiteral("public"); }

private:
    // "schema" literal, or current_schema() for an empty name.
    QString SchemaCondition(const QString &column, const QString &schema) const;
};
