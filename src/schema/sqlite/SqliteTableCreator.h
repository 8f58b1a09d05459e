#pragma once

#include "schema/TableCreator.h"

// SQLite DDL: names kept as given, SQLite's type names, an integer primary
// key that SQLite numbers itself (so no identity clause), CURRENT_TIMESTAMP
// style defaults kept as expressions, 0/1 defaults for booleans.
class TSqliteTableCreator : public TTableCreator
{
public:
    TSqliteTableCreator();

    bool KeepIndexNames() const override;
    // "schema.index on table": SQLite names the schema on the index, and its
    // table must not be qualified there.
    QString IndexTarget(const QString &indexName, const QString &schema, const QString &table) const override;

protected:
    std::unique_ptr<TDBHelper> CreateHelper() const override;
    QString GetDefaultClause() const override;
    QString GetIdentityClause() const override;
    void FillDataTypes() override;
    void FillLobTypes() override;
};
