#pragma once

#include "engine/TargetValueChecker.h"

// SQLite stores any value in any column: only NOT NULL, unique keys and
// the rowid refuse a row. A primary key is NOT NULL only when declared so,
// and an "INTEGER PRIMARY KEY" is the rowid, which numbers a NULL itself.
class TSqliteValueChecker : public TTargetValueChecker
{
public:
    TTargetColumnRule ColumnRule(const QString &name, const QString &declaredType, bool notNull, bool primaryKey,
                                 int primaryKeyColumns) const override;

protected:
    bool EnforcesDeclaredTypes() const override { return false; }
};
