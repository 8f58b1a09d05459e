#include "engine/oracle/OracleValueChecker.h"

bool TOracleValueChecker::CountsBytes(const TTargetColumnRule &column)
{
    if (column.Unit != TTargetColumnRule::DefaultUnit)
        return column.Unit == TTargetColumnRule::Bytes;
    return !column.TypeName().startsWith(QLatin1Char('n'));
}

TTargetColumnRule TOracleValueChecker::ColumnRule(const QString &name, const QString &declaredType, bool notNull,
                                                   bool primaryKey, int primaryKeyColumns) const
{
    TTargetColumnRule rule = TTargetValueChecker::ColumnRule(name, declaredType, notNull, primaryKey, primaryKeyColumns);
    rule.Unit = CountsBytes(rule) ? TTargetColumnRule::Bytes : TTargetColumnRule::Characters;
    return rule;
}
