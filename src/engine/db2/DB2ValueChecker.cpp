#include "engine/db2/DB2ValueChecker.h"

bool TDB2ValueChecker::CountsBytes(const TTargetColumnRule &column)
{
    const QString declared = column.DeclaredType.toLower();
    if (declared.contains(QLatin1String("codeunits")))
        return false;
    return !column.TypeName().contains(QLatin1String("graphic"));
}

qsizetype TDB2ValueChecker::TextLength(const TTargetColumnRule &column, const QString &text) const
{
    return CountsBytes(column) ? Utf8Length(text) : CharacterLength(text);
}

QString TDB2ValueChecker::LengthUnitName(const TTargetColumnRule &column) const
{
    return CountsBytes(column) ? QStringLiteral("bytes") : QStringLiteral("characters");
}
