#pragma once

#include "schema/TableCreator.h"

// Oracle DDL: upper-case names of at most 30 characters, sysdate and
// CURRENT_TIMESTAMP defaults for date types, 0/1 defaults for booleans kept
// in number(1) columns, no identity clause.
class TOracleTableCreator : public TTableCreator
{
public:
    TOracleTableCreator();

    bool KeepIndexNames() const override;
    int GetMaxTableNameLength() const override;
    int GetMaxFieldNameLength() const override;
    QString AdjustName(const QString &name) const override;

protected:
    std::unique_ptr<TDBHelper> CreateHelper() const override;
    QString GetDefaultClause() const override;
    QString GetIdentityClause() const override;
    void FillDataTypes() override;
    void FillLobTypes() override;
};
