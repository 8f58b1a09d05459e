/*
 * Maps Oracle column types to and from the shared common type names, and data set field types to
 * Oracle types. It also adjusts suffixes and lengths where Oracle's types differ. Each table is a
 * function-local static, built once on first use and returned by address.
 */
#include "schema/oracle/OracleTypeRules.h"

#include "schema/FieldTypeTables.h"
#include "schema/DBFieldTypeMap.h"

using FieldTypeTables::MakeTable;

namespace {

// The longest varchar2 and raw the mapping creates.
constexpr int MaxLength = 2000;

} // namespace

// Several Oracle spellings share one common type: long maps to clob and long raw to blob, so both
// come back as large objects.
const TNameValueList *TOracleTypeRules::ToCommonTable() const
{
    static const TNameValueList table = MakeTable({
        {"char", "char"}, {"nchar", "nchar"}, {"varchar", "varchar"}, {"varchar2", "varchar"},
        {"nvarchar2", "nvarchar"}, {"number", "decimal"}, {"integer", "int"}, {"float", "float"},
        {"binary_float", "real"}, {"binary_double", "double"}, {"date", "datetime"},
        {"timestamp", "timestamp"}, {"clob", "clob"}, {"nclob", "nclob"}, {"blob", "blob"},
        {"long", "clob"}, {"long raw", "blob"}, {"raw", "raw"}, {"xmltype", "xml"},
    });
    return &table;
}

// Boolean "bit" maps to number(1), the type GetDefaultClause in the table creator handles as a
// boolean. Anything unmapped ("other") becomes varchar2.
const TNameValueList *TOracleTypeRules::FromCommonTable() const
{
    static const TNameValueList table = MakeTable({
        {"char", "char"}, {"nchar", "nchar"}, {"varchar", "varchar2"}, {"nvarchar", "nvarchar2"},
        {"blob", "blob"}, {"clob", "clob"}, {"nclob", "nclob"}, {"raw", "raw"}, {"bigint", "number"},
        {"int", "number"}, {"bit", "number(1)"}, {"xml", "nclob"}, {"date", "date"}, {"time", "date"},
        {"datetime", "date"}, {"timestamp", "timestamp"}, {"real", "number"}, {"double", "number"},
        {"decimal", "number"}, {"float", "number"}, {"numeric", "number"}, {"money", "number"},
        {"other", "varchar2"},
    });
    return &table;
}

// The entries after the comment send numeric and large-object field kinds to number, blob, clob or
// nclob instead of a 255-character varchar2.
const TNameValueList *TOracleTypeRules::DataSetTypeTable() const
{
    static const TNameValueList table = MakeTable({
        {"integer", "number"}, {"largeint", "number"}, {"bytes", "blob"}, {"boolean", "number(1)"},
        {"string", "varchar2(255)"}, {"datetime", "date"}, {"date", "date"}, {"time", "date"},
        {"float", "number"}, {"blob", "blob"}, {"widestring", "nvarchar2(255)"}, {"memo", "clob"},
        {"unknown", "varchar2(255)"}, {"timestamp", "timestamp"},
        // Numbers and large objects of other widths: as text they would be
        // cut to 255 characters or refused row by row.
        {"smallint", "number"}, {"shortint", "number"}, {"word", "number"}, {"byte", "number"},
        {"longword", "number"}, {"autoinc", "number"}, {"bcd", "number"}, {"fmtbcd", "number"},
        {"currency", "number"}, {"single", "number"}, {"extended", "number"}, {"varbytes", "blob"},
        {"graphic", "blob"}, {"orablob", "blob"}, {"fmtmemo", "clob"}, {"oraclob", "clob"},
        {"widememo", "nclob"}, {"timestampoffset", "timestamp with time zone"},
    });
    return &table;
}

QString TOracleTypeRules::CommonType(const QString &, const QString &base, QString &suffix) const
{
    const QString common = TableCommonType(base);
    // A scale of 0 marks a whole number. For example, number(10,0) has the suffix "(10,0)", so it
    // becomes bigint with the suffix cleared. An unconstrained number reported as "(,)" also
    // becomes bigint.
    if (base == QLatin1String("number") && (suffix.contains(QLatin1String(",0")) || suffix == QLatin1String("(,)"))) {
        suffix.clear();
        return QStringLiteral("bigint");
    }
    // The precision is dropped so the target type keeps its own default precision.
    if (base == QLatin1String("timestamp"))
        suffix.clear();
    return common;
}

QString TOracleTypeRules::FitLength(const QString &type, int length, bool hasLength) const
{
    // RAW needs a length and holds at most 2000 bytes; longer values only
    // fit a BLOB.
    const int rawLength = TextInParentheses(type).toInt();
    // The length is taken from the type's parentheses. A raw with no length parses as 0 and, like
    // raw(3000), becomes blob, while raw(16) passes through.
    if (TDBFieldTypeMap::BaseTypeName(type) == QLatin1String("raw") && !(rawLength > 0 && rawLength <= MaxLength))
        return QStringLiteral("blob");
    // A type passes through unchanged when no length was given or the length is at most 2000. For
    // example, varchar2 with a length of 4000 becomes clob, and nvarchar2 with a length of 4000
    // becomes nclob.
    if (!hasLength || length <= MaxLength)
        return type;
    return type.contains(QLatin1String("nvarchar2")) ? QStringLiteral("nclob") : QStringLiteral("clob");
}

QString TOracleTypeRules::AdjustSameKind(const QString &type, int) const
{
    // A number with empty precision and scale, "number(,)", is written as a plain number.
    return type == QLatin1String("number(,)") ? QStringLiteral("number") : type;
}

bool TOracleTypeRules::IsLargeObjectIndexType(const QString &type) const
{
    return type == QLatin1String("blob") || type == QLatin1String("clob") || type == QLatin1String("nclob");
}
