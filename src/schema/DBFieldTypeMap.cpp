#include "schema/DBFieldTypeMap.h"

#include "app/Log.h"
#include "app/Logger.h"
#include "db/KindNameUtil.h"
#include "schema/FieldTypeTables.h"

#include <QHash>

namespace {

constexpr int DefaultCharLength = 255;

QString DefaultLengthSuffix()
{
    return QStringLiteral("(%1)").arg(DefaultCharLength);
}

bool IsCharTypeWithoutLength(const QString &type)
{
    static const QStringList bare = {"varchar", "varchar2", "nvarchar", "nvarchar2", "char", "nchar"};
    return bare.contains(type);
}

// The number between "(" and ")" of a text such as "(30)".
QString TextInParentheses(const QString &text)
{
    const qsizetype open = text.indexOf(QLatin1Char('('));
    const qsizetype close = text.indexOf(QLatin1Char(')'), open + 1);
    if (open < 0 || close < 0)
        return QString();
    return text.mid(open + 1, close - open - 1);
}

QString ReplaceCaseInsensitive(QString text, const QString &from, const QString &to)
{
    return text.replace(from, to, Qt::CaseInsensitive);
}

// DB2 types the DB2 table does not list. Character types with a length
// keep going through "other"; a name without a length (an unresolved
// distinct type) may hold any length of text and becomes a large object,
// so no value is cut.
QString Db2CommonType(const QString &type, const QString &base, QString &suffix)
{
    const QString lower = type.trimmed().toLower();
    if (lower.contains(QLatin1String("for bit data"))) {
        if (lower.startsWith(QLatin1String("long"))) {
            suffix.clear();
            return QStringLiteral("blob");
        }
        const QString length = TextInParentheses(lower);
        suffix = length.isEmpty() ? QString() : QLatin1Char('(') + length + QLatin1Char(')');
        return QStringLiteral("raw");
    }
    static const QHash<QString, QString> extra = {
        {"xml", "xml"}, {"decfloat", "decimal"}, {"binary", "raw"}, {"varbinary", "raw"}, {"float", "double"},
        {"double precision", "double"}, {"numeric", "decimal"}, {"int", "int"}, {"nclob", "nclob"},
        {"nvarchar", "nvarchar"}, {"nchar", "nchar"}, {"character varying", "varchar"},
    };
    const auto found = extra.constFind(base);
    if (found != extra.constEnd()) {
        // DECFLOAT(16) and DECFLOAT(34) count digits, not a scale: the
        // target's plain number holds either.
        if (base == QLatin1String("decfloat"))
            suffix.clear();
        return found.value();
    }
    static const QStringList shortBuiltIns = {"char", "boolean", "rowid"};
    if (shortBuiltIns.contains(base) || suffix.startsWith(QLatin1Char('(')))
        return QStringLiteral("other");
    suffix.clear();
    return QStringLiteral("clob");
}

} // namespace

QString TDBFieldTypeMap::LowerCanonicalKind(const QString &kind)
{
    return CanonicalKindName(kind).toLower();
}

void TDBFieldTypeMap::SetSourceKind(const QString &kind)
{
    m_sourceKindName = kind;
    m_sourceKind = LowerCanonicalKind(kind);
    m_sourceMap = FieldTypeTables::ToCommon(m_sourceKind);
}

void TDBFieldTypeMap::SetDestKind(const QString &kind)
{
    m_destKindName = kind;
    m_destKind = LowerCanonicalKind(kind);
    m_destMap = FieldTypeTables::FromCommon(m_destKind);
}

TNameValueList TDBFieldTypeMap::MapTypes(const TNameValueList &types) const
{
    const bool sameKind = m_sourceKindName == m_destKindName;
    TNameValueList mapped;
    for (int i = 0; i < types.Count(); ++i) {
        const QString &type = types.ValueAt(i);
        mapped.SetValue(types.Name(i), sameKind ? AdjustSameKind(type) : ConvertType(type));
    }
    return mapped;
}

QString TDBFieldTypeMap::BaseTypeName(const QString &type)
{
    QString base = type.trimmed().toLower();
    if (base.contains(QLatin1Char('(')) && !base.contains(QLatin1String("(max)")))
        base = base.left(base.indexOf(QLatin1Char('(')));
    return base;
}

QString TDBFieldTypeMap::TypeSuffix(const QString &type)
{
    const QString base = BaseTypeName(type);
    // Without case: "VARCHAR(3000)" must keep its length, not fall back to
    // the default length and cut the values.
    const qsizetype at = type.indexOf(base, 0, Qt::CaseInsensitive);
    if (base.isEmpty() || at < 0)
        return QString();
    return type.mid(at + base.size());
}

QString TDBFieldTypeMap::CommonType(const QString &type, const QString &base, QString &suffix) const
{
    if (m_sourceKind == QLatin1String("db2")
        && (!m_sourceMap->Contains(base) || type.contains(QLatin1String("for bit data"), Qt::CaseInsensitive)))
        return Db2CommonType(type, base, suffix);
    if (!m_sourceMap->Contains(base))
        return QStringLiteral("other");
    const QString mapped = m_sourceMap->Value(base);
    if (m_sourceKind == QLatin1String("postgres") && type == QLatin1String("numeric(,)")) {
        suffix.clear();
        return QStringLiteral("numeric");
    }
    if (m_sourceKind == QLatin1String("mssql") && type == QLatin1String("decimal(18,0)")) {
        suffix.clear();
        return QStringLiteral("bigint");
    }
    if (m_sourceKind == QLatin1String("sqlite") && type.contains(QLatin1String("varchar"))) {
        if (TextInParentheses(suffix).toInt() >= 256) {
            suffix.clear();
            return QStringLiteral("clob");
        }
        // The target's "other" type applies.
        return QString();
    }
    if (m_sourceKind == QLatin1String("oracle")) {
        if (base == QLatin1String("number") && (suffix.contains(QLatin1String(",0")) || suffix == QLatin1String("(,)"))) {
            suffix.clear();
            return QStringLiteral("bigint");
        }
        if (base == QLatin1String("timestamp"))
            suffix.clear();
    }
    return mapped;
}

QString TDBFieldTypeMap::ConvertType(const QString &type) const
{
    if (!m_sourceMap || !m_destMap)
        return QString();
    const QString base = BaseTypeName(type);
    QString suffix = TypeSuffix(type);
    const QString common = CommonType(type, base, suffix);
    QString result = m_destMap->Value(common);
    if (result.isEmpty())
        result = m_destMap->Value(QStringLiteral("other"));
    // A length belongs to a character type; "text(20)" is refused where the
    // target's catch-all type is one without a length.
    const bool catchAll = common.isEmpty() || common == QLatin1String("other") || !m_destMap->Contains(common);
    if (catchAll && !result.contains(QLatin1String("char")))
        suffix.clear();
    if (suffix == QLatin1String("(,)"))
        suffix.clear();
    else if (suffix == QLatin1String("(0)"))
        suffix = DefaultLengthSuffix();
    result = AdjustLength((result + suffix).trimmed());
    TLog::GetLogger()->Info(QStringLiteral("TDBFieldTypeMap.ConvertType: ") + m_sourceKindName + QLatin1Char(' ') + type
                            + QStringLiteral(" => ") + m_destKindName + QLatin1Char(' ') + result);
    if (IsOldSqlServerTarget()) {
        result = AdjustForOldSqlServer(result);
        TLog::GetLogger()->Info(QStringLiteral("For SQL Server version : ") + QString::number(m_destServerMajorVersion)
                                + QStringLiteral(" => ") + result);
    }
    return result;
}

QString TDBFieldTypeMap::AdjustLength(const QString &type) const
{
    if (IsCharTypeWithoutLength(type))
        return type + DefaultLengthSuffix();
    int length = 0;
    const bool hasLength = type.contains(QLatin1String("varchar")) && type.contains(QLatin1Char('('))
        && type.contains(QLatin1Char(')'));
    if (hasLength) {
        const QString lengthText = TextInParentheses(type);
        bool isNumber = false;
        length = lengthText.toInt(&isNumber);
        if (!isNumber && lengthText.compare(QLatin1String("MAX"), Qt::CaseInsensitive) != 0)
            return type.left(type.indexOf(QLatin1Char('('))) + DefaultLengthSuffix();
    }
    if (m_destKind == QLatin1String("access") && type.contains(QLatin1String("numeric")))
        return QStringLiteral("numeric");
    if (m_destKind == QLatin1String("postgres") && type.contains(QLatin1String("bytea")))
        return QStringLiteral("bytea");
    // RAW needs a length and holds at most 2000 bytes; longer values only
    // fit a BLOB.
    if (m_destKind == QLatin1String("oracle") && BaseTypeName(type) == QLatin1String("raw")
        && !(TextInParentheses(type).toInt() > 0 && TextInParentheses(type).toInt() <= 2000))
        return QStringLiteral("blob");
    if (!hasLength)
        return type;
    if (m_destKind == QLatin1String("oracle") && length > 2000)
        return type.contains(QLatin1String("nvarchar2")) ? QStringLiteral("nclob") : QStringLiteral("clob");
    if (m_destKind == QLatin1String("db2") && length > 4000)
        return QStringLiteral("clob");
    if (m_destKind == QLatin1String("mssql") && length > 4000)
        return BaseTypeName(type) + QStringLiteral("(MAX)");
    if (m_destKind == QLatin1String("mysql") && length > 21845)
        return QStringLiteral("text");
    if (m_destKind == QLatin1String("access") && length >= 256)
        return QStringLiteral("longchar");
    return type;
}

QString TDBFieldTypeMap::AdjustSameKind(const QString &type) const
{
    if (m_destKind == QLatin1String("oracle") && type == QLatin1String("number(,)"))
        return QStringLiteral("number");
    if (m_destKind == QLatin1String("postgres")) {
        if (type == QLatin1String("numeric(,)"))
            return QStringLiteral("numeric");
        if (type == QLatin1String("character varying()"))
            return QStringLiteral("character varying(255)");
        if (type == QLatin1String("character"))
            return QStringLiteral("character(255)");
    }
    if (m_destKind == QLatin1String("mysql"))
        return QString(type).replace(QLatin1String("enum"), QLatin1String("varchar"));
    if (IsOldSqlServerTarget())
        return AdjustForOldSqlServer(type);
    return type;
}

bool TDBFieldTypeMap::IsOldSqlServerTarget() const
{
    return m_destKind == QLatin1String("mssql") && m_destServerMajorVersion <= 8;
}

QString TDBFieldTypeMap::AdjustForOldSqlServer(const QString &type) const
{
    QString result = ReplaceCaseInsensitive(type, QStringLiteral("NVARCHAR(MAX)"), QStringLiteral("NTEXT"));
    result = ReplaceCaseInsensitive(result, QStringLiteral("VARBINARY(MAX)"), QStringLiteral("IMAGE"));
    return ReplaceCaseInsensitive(result, QStringLiteral("VARCHAR(MAX)"), QStringLiteral("TEXT"));
}
