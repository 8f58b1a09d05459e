#include "engine/db2/DB2ValueChecker.h"

bool TDB2ValueChecker::CountsBytes(const TTargetColumnRule &column)
{
    const QString declared = column.DeclaredType.toLower();
    if (declared.contains(QLatin1String("codeunits")))
        return false;
    return !column.TypeName().contains(QLatin1String("graphic"));
}

TTargetColumnRule TDB2ValueChecker::ColumnRule(const QString &name, const QString &declaredType, bool notNull,
                                                bool primaryKey, int primaryKeyColumns) const
{
    TTargetColumnRule rule = TTargetValueChecker::ColumnRule(name, declaredType, notNull, primaryKey, primaryKeyColumns);
    rule.Unit = CountsBytes(rule) ? TTargetColumnRule::Bytes : TTargetColumnRule::Characters;
    return rule;
}
