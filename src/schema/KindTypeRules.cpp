/*
 * Finds a kind's type rules class by name in the runtime type registry. It also supplies the
 * neutral answers that every kind inherits: no tables, unchanged types and defaults, and "other"
 * for unknown types. ForKind registers the schema classes once, then creates a fresh rules object
 * on each call. A kind overrides only what differs.
 */
#include "schema/KindTypeRules.h"

#include "app/RttiUtil.h"
#include "db/KindNameUtil.h"
#include "schema/SchemaClassInit.h"

namespace {

const QString RoleName = QStringLiteral("TypeRules");

// Kind names reach the mapping in every case ("oracle", "Oracle"): the
// class is looked up without case.
QString RegisteredNameOf(const QString &kind)
{
    // Example: the kind "oracle" matches a class registered under any casing of its qualified
    // name, and the first match wins.
    const QString wanted = QualifiedRoleClassName(kind, RoleName);
    for (const QString &name : TRttiUtil::RegisteredTypeNames()) {
        if (name.compare(wanted, Qt::CaseInsensitive) == 0)
            return name;
    }
    return QString();
}

} // namespace

std::shared_ptr<const TKindTypeRules> TKindTypeRules::ForKind(const QString &kind)
{
    // The mapping works without the program's start-up (tools, tests): the
    // schema layer's kinds register themselves on first use.
    static const bool registered = [] {
        RegisterSchemaClasses();
        return true;
    }();
    (void)registered;
    // A blank or unregistered kind answers nullptr, which callers treat as a kind without tables.
    if (kind.trimmed().isEmpty())
        return nullptr;
    const QString name = RegisteredNameOf(kind.trimmed());
    if (name.isEmpty())
        return nullptr;
    // Each call creates a new object, and the returned shared pointer owns it.
    return std::shared_ptr<const TKindTypeRules>(TRttiUtil::CreateAs<TKindTypeRules>(name));
}

const TNameValueList *TKindTypeRules::ToCommonTable() const
{
    return nullptr;
}

const TNameValueList *TKindTypeRules::FromCommonTable() const
{
    return nullptr;
}

const TNameValueList *TKindTypeRules::DataSetTypeTable() const
{
    return nullptr;
}

QString TKindTypeRules::TableCommonType(const QString &base) const
{
    const TNameValueList *table = ToCommonTable();
    // Without a table or a row, a source type falls into the common "other" type.
    if (!table || !table->Contains(base))
        return QStringLiteral("other");
    return table->Value(base);
}

// The neutral rule ignores the full type and leaves the suffix as it is.
QString TKindTypeRules::CommonType(const QString &, const QString &base, QString &) const
{
    return TableCommonType(base);
}

QString TKindTypeRules::SourceDefault(const QString &, const QString &value) const
{
    return value;
}

QString TKindTypeRules::FitLength(const QString &type, int, bool) const
{
    return type;
}

QString TKindTypeRules::AdjustSameKind(const QString &type, int) const
{
    return type;
}

QString TKindTypeRules::AdjustForServerVersion(const QString &type, int) const
{
    return type;
}

QString TKindTypeRules::AdjustMappedType(const QString &type) const
{
    return type;
}

QString TKindTypeRules::DestDefault(const TTableInfo &, const QString &, const QString &value) const
{
    return value;
}

void TKindTypeRules::AfterDestDefaults(TTableInfo &) const {}

bool TKindTypeRules::IsLargeObjectIndexType(const QString &) const
{
    return false;
}

QString TKindTypeRules::TextInParentheses(const QString &text)
{
    const qsizetype open = text.indexOf(QLatin1Char('('));
    const qsizetype close = text.indexOf(QLatin1Char(')'), open + 1);
    if (open < 0 || close < 0)
        return QString();
    return text.mid(open + 1, close - open - 1);
}
