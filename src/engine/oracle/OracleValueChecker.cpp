#include "engine/oracle/OracleValueChecker.h"

#include "db/access/DbValue.h"

bool TOracleValueChecker::IsNullValue(const TDbValue &value) const
{
    return value.isNull() || (value.kind() == TDbValue::vkText && value.asText().isEmpty());
}

bool TOracleValueChecker::CountsBytes(const TTargetColumnRule &column)
{
    if (column.Unit != TTargetColumnRule::DefaultUnit)
        return column.Unit == TTargetColumnRule::Bytes;
    return !column.TypeName().startsWith(QLatin1Char('n'));
}

qsizetype TOracleValueChecker::TextLength(const TTargetColumnRule &column, const QString &text) const
{
    return CountsBytes(column) ? Utf8Length(text) : CharacterLength(text);
}

QString TOracleValueChecker::LengthUnitName(const TTargetColumnRule &column) const
{
    return CountsBytes(column) ? QStringLiteral("bytes") : QStringLiteral("characters");
}
