/*
 * Builds a column rule from the declared column, marks a lone primary key whose type name is
 * integer as the rowid, and lifts NOT NULL from that column.
 */
#include "engine/sqlite/SqliteValueChecker.h"

TTargetColumnRule TSqliteValueChecker::ColumnRule(const QString &name, const QString &declaredType, bool notNull,
                                                  bool primaryKey, int primaryKeyColumns) const
{
    TTargetColumnRule rule = TTargetColumnRule::Parse(name, declaredType, notNull);
    rule.RowId = primaryKey && primaryKeyColumns == 1 && rule.TypeName() == QLatin1String("integer");
    if (rule.RowId)
        rule.NotNull = false;
    return rule;
}
