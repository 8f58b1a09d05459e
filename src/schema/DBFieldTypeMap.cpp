/*
 * Converts a declared column type of the source kind into the target kind's type text.
 * SetSourceKind and SetDestKind must run first, because they pick each kind's rules and tables.
 * Without both tables, ConvertType answers empty text. A conversion splits the type into a base
 * name and a suffix, and the source rules then name a common type. That type is looked up in the
 * target table, with "other" as the fallback, and the suffix is repaired. The length is then
 * fitted, and the target's server-version rule is applied last. MapTypes sends each entry down
 * that path, or, when the kind names are equal, through the same-kind fix-ups only.
 */
#include "schema/DBFieldTypeMap.h"

#include "app/Log.h"
#include "app/Logger.h"
#include "db/KindNameUtil.h"
#include "schema/KindTypeRules.h"

namespace {

// Gives the "(255)" used for bare character types, for lengths that are not numbers and for a
// "(0)" suffix.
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

} // namespace

QString TDBFieldTypeMap::LowerCanonicalKind(const QString &kind)
{
    return CanonicalKindName(kind).toLower();
}

TDBFieldTypeMap::TDBFieldTypeMap() = default;
TDBFieldTypeMap::~TDBFieldTypeMap() = default;
TDBFieldTypeMap::TDBFieldTypeMap(const TDBFieldTypeMap &) = default;
TDBFieldTypeMap &TDBFieldTypeMap::operator=(const TDBFieldTypeMap &) = default;

void TDBFieldTypeMap::SetSourceKind(const QString &kind)
{
    m_sourceKindName = kind;
    // The canonical lower-case form only feeds the SourceKind accessor; the rules lookup takes the
    // kind as given.
    m_sourceKind = LowerCanonicalKind(kind);
    m_sourceRules = TKindTypeRules::ForKind(kind);
    m_sourceMap = m_sourceRules ? m_sourceRules->ToCommonTable() : nullptr;
}

void TDBFieldTypeMap::SetDestKind(const QString &kind)
{
    m_destKindName = kind;
    m_destKind = LowerCanonicalKind(kind);
    m_destRules = TKindTypeRules::ForKind(kind);
    m_destMap = m_destRules ? m_destRules->FromCommonTable() : nullptr;
}

TNameValueList TDBFieldTypeMap::MapTypes(const TNameValueList &types) const
{
    // The names are compared as given and with case, so "Oracle" and "oracle" take the converting
    // path.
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
    // Example: " Numeric(10,2) " gives "numeric", while "nvarchar(max)" stays whole and so has no
    // suffix.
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
    return m_sourceRules->CommonType(type, base, suffix);
}

QString TDBFieldTypeMap::ConvertType(const QString &type) const
{
    if (!m_sourceMap || !m_destMap)
        return QString();
    const QString base = BaseTypeName(type);
    // Taken before CommonType because the source rule receives the suffix by reference and may
    // change or drop it.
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
    // Example: "(0)" becomes "(255)"; an empty precision "(,)" is dropped entirely.
    if (suffix == QLatin1String("(,)"))
        suffix.clear();
    else if (suffix == QLatin1String("(0)"))
        suffix = DefaultLengthSuffix();
    // Trimmed because a suffix cut from an untrimmed type can carry trailing blanks, as "(10,2) "
    // does.
    result = AdjustLength((result + suffix).trimmed());
    TLog::GetLogger()->Info(QStringLiteral("TDBFieldTypeMap.ConvertType: ") + m_sourceKindName + QLatin1Char(' ') + type
                            + QStringLiteral(" => ") + m_destKindName + QLatin1Char(' ') + result);
    return m_destRules->AdjustForServerVersion(result, m_destServerMajorVersion);
}

QString TDBFieldTypeMap::AdjustLength(const QString &type) const
{
    // Example: a bare "nvarchar" becomes "nvarchar(255)". The match is exact, so "varchar2(10)"
    // goes on to the length check.
    if (IsCharTypeWithoutLength(type))
        return type + DefaultLengthSuffix();
    int length = 0;
    const bool hasLength = type.contains(QLatin1String("varchar")) && type.contains(QLatin1Char('('))
        && type.contains(QLatin1Char(')'));
    if (hasLength) {
        const QString lengthText = TextInParentheses(type);
        bool isNumber = false;
        length = lengthText.toInt(&isNumber);
        // A length that is neither a number nor MAX turns "varchar(n)" into "varchar(255)". "MAX"
        // reaches FitLength with a length of 0 and hasLength true.
        if (!isNumber && lengthText.compare(QLatin1String("MAX"), Qt::CaseInsensitive) != 0)
            return type.left(type.indexOf(QLatin1Char('('))) + DefaultLengthSuffix();
    }
    // Without target rules, the text is returned as it stands.
    return m_destRules ? m_destRules->FitLength(type, length, hasLength) : type;
}

QString TDBFieldTypeMap::AdjustSameKind(const QString &type) const
{
    return m_destRules ? m_destRules->AdjustSameKind(type, m_destServerMajorVersion) : type;
}
