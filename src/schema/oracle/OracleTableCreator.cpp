/*
 * Builds Oracle DDL on top of the shared table creator. It supplies an Oracle DB helper, a default
 * clause chosen by column type, a 30-character limit shared by table and field names, upper-cased
 * names, and the lists of plain and large-object types. The constructor calls Initialize, so
 * everything an override needs must be ready by then.
 */
#include "schema/oracle/OracleTableCreator.h"

#include "db/oracle/OracleDBHelper.h"

namespace {

constexpr int MaxNameLength = 30;

} // namespace

TOracleTableCreator::TOracleTableCreator()
{
    Initialize();
}

std::unique_ptr<TDBHelper> TOracleTableCreator::CreateHelper() const
{
    return std::make_unique<TOracleDBHelper>();
}

// The order of checks matters. Only "date" gets sysdate, and any type containing "timestamp" gets
// CURRENT_TIMESTAMP whatever the stored value is. Every other type except number(1) gets a quoted
// literal. Only number(1), the boolean column, turns "false" or "true" in any case into 0 or 1 and
// otherwise writes the value unquoted. For example, number(1) with "True" gives " DEFAULT 1 ".
QString TOracleTableCreator::GetDefaultClause() const
{
    const QString &type = FieldInfo().FieldType;
    const QString &value = FieldInfo().DefaultValue;
    if (type == QLatin1String("date"))
        return QStringLiteral(" DEFAULT sysdate ");
    if (type.contains(QLatin1String("timestamp")))
        return QStringLiteral(" DEFAULT CURRENT_TIMESTAMP ");
    if (type != QLatin1String("number(1)"))
        return QStringLiteral(" DEFAULT '") + DefaultLiteral() + QStringLiteral("' ");
    if (value.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0)
        return QStringLiteral(" DEFAULT 0 ");
    if (value.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0)
        return QStringLiteral(" DEFAULT 1 ");
    return QStringLiteral(" DEFAULT ") + value + QLatin1Char(' ');
}

QString TOracleTableCreator::GetIdentityClause() const
{
    return QString();
}

bool TOracleTableCreator::KeepIndexNames() const
{
    return false;
}

int TOracleTableCreator::GetMaxTableNameLength() const
{
    return MaxNameLength;
}

int TOracleTableCreator::GetMaxFieldNameLength() const
{
    return MaxNameLength;
}

QString TOracleTableCreator::AdjustName(const QString &name) const
{
    // Upper-casing the names lets them match the unquoted identifiers Oracle stores in upper case.
    return name.toUpper();
}

void TOracleTableCreator::FillDataTypes()
{
    DataTypeList() = {"binary_double", "binary_float", "blob", "clob", "char(255)", "date", "long", "long raw", "nclob",
                      "number", "nvarchar2(255)", "raw(2000)", "timestamp", "timestamp with local time zone",
                      "timestamp with time zone", "varchar2(255)"};
    // Columns of a type not in the list fall back to nvarchar2(255).
    SetDefaultFieldType(QStringLiteral("nvarchar2(255)"));
}

void TOracleTableCreator::FillLobTypes()
{
    LobTypeList() = {"blob", "clob", "long", "long raw", "nclob"};
}
