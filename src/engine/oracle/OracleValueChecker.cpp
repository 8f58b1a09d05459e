/*
 * Picks the length unit an Oracle target column counts in.
 */
#include "engine/oracle/OracleValueChecker.h"

bool TOracleValueChecker::CountsBytes(const TTargetColumnRule &column)
{
    // A unit given on the column wins; otherwise a type name starting with n counts characters and
    // any other type counts bytes.
    if (column.Unit != TTargetColumnRule::DefaultUnit)
        return column.Unit == TTargetColumnRule::Bytes;
    return !column.TypeName().startsWith(QLatin1Char('n'));
}

TTargetColumnRule::TLengthUnit TOracleValueChecker::LengthUnit(const TTargetColumnRule &column) const
{
    return CountsBytes(column) ? TTargetColumnRule::Bytes : TTargetColumnRule::Characters;
}
