/*
 * Builds type tables from literal rows and forwards each kind's table requests to its rules,
 * answering nullptr when the kind has none.
 */
#include "schema/FieldTypeTables.h"

#include "schema/KindTypeRules.h"

namespace FieldTypeTables {

TNameValueList MakeTable(Rows rows)
{
    TNameValueList table;
    // Rows are stored in the order given, and names and values are read as Latin-1.
    for (const auto &[name, value] : rows)
        table.SetValue(QString::fromLatin1(name), QString::fromLatin1(value));
    return table;
}

// The tables are static data of each kind's rules: they outlive the rules
// object asked for them.
const TNameValueList *ToCommon(const QString &kind)
{
    const std::shared_ptr<const TKindTypeRules> rules = TKindTypeRules::ForKind(kind);
    return rules ? rules->ToCommonTable() : nullptr;
}

const TNameValueList *FromCommon(const QString &kind)
{
    const std::shared_ptr<const TKindTypeRules> rules = TKindTypeRules::ForKind(kind);
    return rules ? rules->FromCommonTable() : nullptr;
}

const QStringList &CommonTypes()
{
    // Built once on the first call and shared by reference afterwards.
    static const QStringList types = {
        "char", "nchar", "varchar", "nvarchar", "blob", "clob", "nclob", "raw", "bigint", "int", "bit", "xml",
        "date", "time", "datetime", "timestamp", "real", "double", "decimal", "float", "numeric", "money", "other",
    };
    return types;
}

} // namespace FieldTypeTables
