/*
 * Picks the length unit of a DB2 target column from its declared type and type name.
 */
#include "engine/db2/DB2ValueChecker.h"

bool TDB2ValueChecker::CountsBytes(const TTargetColumnRule &column)
{
    const QString declared = column.DeclaredType.toLower();
    // A declaration naming code units counts characters, whatever its type.
    if (declared.contains(QLatin1String("codeunits")))
        return false;
    return !column.TypeName().contains(QLatin1String("graphic"));
}

TTargetColumnRule::TLengthUnit TDB2ValueChecker::LengthUnit(const TTargetColumnRule &column) const
{
    return CountsBytes(column) ? TTargetColumnRule::Bytes : TTargetColumnRule::Characters;
}
