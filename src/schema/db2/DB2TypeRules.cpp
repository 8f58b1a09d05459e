/*
 * Defines DB2's three type tables and the rules used when a type maps to or from DB2. CommonType
 * sends unlisted bases, and any type marked "for bit data", to a fallback. The fallback may
 * rewrite the suffix through the reference parameter, so the caller sees the length changed or
 * removed along with the returned common name. As a target, varchar longer than 4000 becomes clob,
 * decimals with more than 31 digits become double, and long or large-object types are reported so
 * their indexes can be dropped.
 */
#include "schema/db2/DB2TypeRules.h"

#include "schema/FieldTypeTables.h"

#include <QHash>
#include <QRegularExpression>

using FieldTypeTables::MakeTable;

namespace {

constexpr int MaxVarcharLength = 4000;
constexpr int MaxDecimalPrecision = 31;
// The longest varchar a DB2 index key takes on the smallest page size.
constexpr int MaxIndexedVarcharLength = 1022;

// Returns the n of "varchar(n)", matched without regard to case, or -1 when there is none.
// "VARCHAR(2000)" gives 2000 and "clob" gives -1, which never exceeds the index limit.
int VarcharLength(const QString &type)
{
    static const QRegularExpression pattern(QStringLiteral("varchar\\s*\\((\\d+)\\)"), QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch match = pattern.match(type);
    return match.hasMatch() ? match.captured(1).toInt() : -1;
}

} // namespace

const TNameValueList *TDB2TypeRules::ToCommonTable() const
{
    static const TNameValueList table = MakeTable({
        {"smallint", "int"}, {"integer", "int"}, {"bigint", "bigint"}, {"decimal", "decimal"},
        {"real", "real"}, {"double", "double"}, {"character", "char"}, {"varchar", "varchar"},
        {"graphic", "nvarchar"}, {"vargraphic", "nvarchar"}, {"date", "date"}, {"time", "time"},
        {"timestamp", "timestamp"}, {"blob", "blob"}, {"clob", "clob"}, {"dbclob", "nclob"},
        {"long varchar", "nclob"}, {"long vargraphic", "nclob"},
    });
    return &table;
}

const TNameValueList *TDB2TypeRules::FromCommonTable() const
{
    static const TNameValueList table = MakeTable({
        {"char", "character"}, {"nchar", "graphic"}, {"varchar", "varchar"}, {"nvarchar", "vargraphic"},
        {"blob", "blob"}, {"clob", "clob"}, {"nclob", "dbclob"}, {"raw", "blob"}, {"bigint", "bigint"},
        {"int", "integer"}, {"bit", "smallint"}, {"xml", "clob"}, {"date", "date"}, {"time", "time"},
        {"datetime", "timestamp"}, {"timestamp", "timestamp"}, {"real", "real"}, {"double", "double"},
        {"decimal", "decimal"}, {"float", "double"}, {"numeric", "decimal"}, {"money", "decimal"},
        {"other", "varchar"},
    });
    return &table;
}

const TNameValueList *TDB2TypeRules::DataSetTypeTable() const
{
    static const TNameValueList table = MakeTable({
        {"integer", "integer"}, {"smallint", "smallint"}, {"largeint", "bigint"}, {"bytes", "blob"},
        {"boolean", "smallint"}, {"string", "varchar(255)"}, {"datetime", "timestamp"}, {"date", "date"},
        {"time", "time"}, {"float", "double"}, {"bcd", "decimal(31,8)"}, {"fmtbcd", "decimal(31,8)"},
        {"blob", "blob"}, {"widestring", "vargraphic(255)"}, {"memo", "clob"}, {"widememo", "dbclob"},
        {"unknown", "varchar(255)"}, {"timestamp", "timestamp"},
    });
    return &table;
}

QString TDB2TypeRules::CommonType(const QString &type, const QString &base, QString &suffix) const
{
    // "for bit data" is checked without regard to case and wins even for a listed base. For
    // example, "varchar(20) for bit data" with base varchar goes to the fallback.
    if (!ToCommonTable()->Contains(base) || type.contains(QLatin1String("for bit data"), Qt::CaseInsensitive))
        return UnlistedCommonType(type, base, suffix);
    // Listed bases take their common name from the table.
    return TableCommonType(base);
}

// Character types with a length keep going through "other"; a name without
// a length (a distinct type the dictionary could not resolve) may hold any
// length of text and becomes a large object, so that no value is cut.
QString TDB2TypeRules::UnlistedCommonType(const QString &type, const QString &base, QString &suffix) const
{
    const QString lower = type.trimmed().toLower();
    if (lower.contains(QLatin1String("for bit data"))) {
        // "long varchar for bit data" and similar types become blob with no suffix.
        if (lower.startsWith(QLatin1String("long"))) {
            suffix.clear();
            return QStringLiteral("blob");
        }
        // When TextInParentheses yields a length such as 16, the suffix becomes "(16)" and the
        // type raw. When it yields nothing, the suffix is cleared.
        const QString length = TextInParentheses(lower);
        suffix = length.isEmpty() ? QString() : QLatin1Char('(') + length + QLatin1Char(')');
        return QStringLiteral("raw");
    }
    // DB2 bases absent from ToCommonTable, mapped by base name only.
    static const QHash<QString, QString> unlisted = {
        {"xml", "xml"}, {"decfloat", "decimal"}, {"binary", "raw"}, {"varbinary", "raw"}, {"float", "double"},
        {"double precision", "double"}, {"numeric", "decimal"}, {"int", "int"}, {"nclob", "nclob"},
        {"nvarchar", "nvarchar"}, {"nchar", "nchar"}, {"character varying", "varchar"},
    };
    const auto found = unlisted.constFind(base);
    if (found != unlisted.constEnd()) {
        // DECFLOAT(16) and DECFLOAT(34) count digits, not a scale: the
        // target's plain number holds either.
        if (base == QLatin1String("decfloat"))
            suffix.clear();
        return found.value();
    }
    static const QStringList shortBuiltIns = {"char", "boolean", "rowid"};
    // char, boolean, rowid, or any base whose suffix starts with "(" goes through "other". Each
    // from-common table defined in these sources maps "other" to a text type.
    if (shortBuiltIns.contains(base) || suffix.startsWith(QLatin1Char('(')))
        return QStringLiteral("other");
    // clob takes no length here, so any suffix is dropped.
    suffix.clear();
    return QStringLiteral("clob");
}

QString TDB2TypeRules::FitLength(const QString &type, int length, bool hasLength) const
{
    // Example: with hasLength, length 5000 becomes clob, while 4000 keeps the type.
    return hasLength && length > MaxVarcharLength ? QStringLiteral("clob") : type;
}

QString TDB2TypeRules::AdjustMappedType(const QString &type) const
{
    // Only the lower-case text "decimal(" is checked. Example: for "decimal(38,10)" the precision
    // is "38", above 31, so the result is double. "decimal(31,8)" stays as it is.
    if (!type.contains(QLatin1String("decimal(")))
        return type;
    const qsizetype open = type.indexOf(QLatin1Char('('));
    const qsizetype comma = type.indexOf(QLatin1Char(','), open + 1);
    const QString precision = comma < 0 ? type.mid(open + 1) : type.mid(open + 1, comma - open - 1);
    return precision.toInt() > MaxDecimalPrecision ? QStringLiteral("double") : type;
}

bool TDB2TypeRules::IsLargeObjectIndexType(const QString &type) const
{
    static const QStringList lobs = {"blob", "clob", "dbclob", "long varchar", "long vargraphic"};
    // A varchar over 1022 characters, or a type equal to one of the listed large-object names,
    // counts as unindexable.
    return VarcharLength(type) > MaxIndexedVarcharLength || lobs.contains(type);
}
