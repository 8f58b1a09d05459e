/*
 * Rewrites a source table's description for a destination database kind. Map reads the description
 * from a dictionary (the one given, else the global source factory's), and MapInfo renames it to
 * the destination schema and table and simplifies every default. It then maps the column types
 * and, only when the kinds differ, applies the destination kind's type and default rules. Last, it
 * drops indexes on large-object columns and puts identity columns into the primary key. MapInfo
 * sets the kinds itself, so the kind names and rule objects held by the mapper are those of the
 * last call.
 */
#include "schema/TableInfoMapper.h"

#include "app/AppException.h"
#include "app/Log.h"
#include "app/Logger.h"
#include "app/DBGlobalStore.h"
#include "db/DBDictionary.h"
#include "db/DBObjectFactory.h"
#include "schema/DBFieldTypeMap.h"
#include "schema/KindTypeRules.h"


namespace {

TLogger *Logger()
{
    return TLog::GetLogger();
}

// Text after the first open up to the next close. For example, "f(x)" gives "x", and with no close
// the whole rest after open.
QString TextBetween(const QString &text, QChar open, QChar close)
{
    const qsizetype from = text.indexOf(open);
    const qsizetype to = text.indexOf(close, from + 1);
    return to < 0 ? text.mid(from + 1) : text.mid(from + 1, to - from - 1);
}

// Surrounding single quotes removed; doubled inner quotes become single.
QString RemoveSingleQuotes(const QString &text)
{
    // For example, "'it''s'" becomes "it's"; a lone "'" stays as it is.
    if (text.size() < 2 || !text.startsWith(QLatin1Char('\'')) || !text.endsWith(QLatin1Char('\'')))
        return text;
    return text.mid(1, text.size() - 2).replace(QLatin1String("''"), QLatin1String("'"));
}

// Rebuilds the list with SetValue from every entry whose name differs from name, in their order.
TNameValueList WithoutEntry(const TNameValueList &list, const QString &name)
{
    TNameValueList kept;
    for (int i = 0; i < list.Count(); ++i) {
        if (list.Name(i) != name)
            kept.SetValue(list.Name(i), list.ValueAt(i));
    }
    return kept;
}

} // namespace

// A null dictionary is allowed; SourceDictionary then looks up the global one each time Map runs.
TTableInfoMapper::TTableInfoMapper(TDBDictionary *sourceDictionary) : m_sourceDictionary(sourceDictionary)
{
}

// The names as given go to the type map; the canonical forms and rule objects serve the checks.
// Rules may be null, and each use then keeps values unchanged.
void TTableInfoMapper::SetKinds(const QString &sourceKind, const QString &destKind)
{
    m_sourceKindName = sourceKind;
    m_destKindName = destKind;
    m_sourceKind = TDBFieldTypeMap::LowerCanonicalKind(sourceKind);
    m_destKind = TDBFieldTypeMap::LowerCanonicalKind(destKind);
    m_sourceRules = TKindTypeRules::ForKind(sourceKind);
    m_destRules = TKindTypeRules::ForKind(destKind);
}

std::unique_ptr<TTableInfo> TTableInfoMapper::Map(const QString &sourceKind, const QString &sourceSchema,
                                                  const QString &destTable, const QString &destSchema,
                                                  const QString &destKind, const QString &sourceTable)
{
    Logger()->Debug(QStringLiteral("TTableInfoMapper.Map: ") + sourceKind + QLatin1Char(' ') + sourceSchema
                    + QLatin1Char('.') + sourceTable + QStringLiteral(" to ") + destKind + QLatin1Char(' ') + destSchema
                    + QLatin1Char('.') + destTable);
    TDBDictionary *dictionary = SourceDictionary();
    // Neither a dictionary from the constructor nor a TDBObjectFactory as global source factory:
    // nothing to read from.
    if (!dictionary)
        throw AppException(QStringLiteral("TTableInfoMapper.Map, no source dictionary to read ") + sourceSchema
                           + QLatin1Char('.') + sourceTable + QStringLiteral(" from."));
    return MapInfo(dictionary->GetTableInfo(sourceSchema, sourceTable), sourceKind, destSchema, destTable, destKind);
}

TDBDictionary *TTableInfoMapper::SourceDictionary() const
{
    if (m_sourceDictionary)
        return m_sourceDictionary;
    const auto *factory = dynamic_cast<TDBObjectFactory *>(DBGlobalStore::SourceDBObjectFactory());
    return factory ? factory->GetDictionary() : nullptr;
}

// The order matters. Source defaults are converted while FieldTypes still holds source types, and
// destination defaults, the large-object check and the "int" test then see destination types. info
// must not be null.
std::unique_ptr<TTableInfo> TTableInfoMapper::MapInfo(std::unique_ptr<TTableInfo> info, const QString &sourceKind,
                                                      const QString &destSchema, const QString &destTable,
                                                      const QString &destKind)
{
    SetKinds(sourceKind, destKind);
    info->Schema = destSchema;
    info->Table = destTable;
    ConvertDefaultsBySourceKind(*info);
    MapFieldTypes(*info);
    if (KindsDiffer()) {
        AdjustTypesForDestKind(*info);
        ConvertDefaultsByDestKind(*info);
    }
    DropLargeObjectIndexes(*info);
    MakeIdentityColumnsPrimaryKey(*info);
    return info;
}

// Traces: "((0))" gives "(0" between the brackets, then "0". "'a'::text" gives "'a'", then "a".
// "N'x'" gives "'x'", then "x". "getdate()" is kept whole because it contains "()".
QString TTableInfoMapper::SimplifyDefaultValue(const QString &value)
{
    QString result = value;
    if (result.contains(QLatin1Char('(')) && result.contains(QLatin1Char(')')) && !result.contains(QLatin1String("()"))) {
        result = TextBetween(result, QLatin1Char('('), QLatin1Char(')'));
        if (result.contains(QLatin1Char('(')))
            result = result.mid(result.indexOf(QLatin1Char('(')) + 1);
    }
    if (result.contains(QLatin1String("::")))
        result = result.contains(QLatin1String("seq")) ? QString() : result.left(result.indexOf(QLatin1String("::")));
    if (result.contains(QLatin1String("N'")))
        result = result.mid(result.indexOf(QLatin1Char('N')) + 1);
    result = RemoveSingleQuotes(result);
    Logger()->Debug(QStringLiteral("TTableInfoMapper.SimplifyDefaultValue: ") + value + QStringLiteral(" => ") + result);
    return result;
}

void TTableInfoMapper::ConvertDefaultsBySourceKind(TTableInfo &info) const
{
    // Every default is rewritten with SetValue, even when unchanged; source-kind rules apply only
    // between different kinds and see the column's source type.
    for (int i = info.Defaults.Count() - 1; i >= 0; --i) {
        const QString field = info.Defaults.Name(i);
        const QString original = info.Defaults.ValueAt(i);
        QString value = SimplifyDefaultValue(original);
        if (KindsDiffer())
            value = DefaultForSourceKind(info.FieldTypes.Value(field), value);
        info.Defaults.SetValue(field, value);
        if (value != original && KindsDiffer())
            Logger()->Debug(QStringLiteral("TTableInfoMapper.ConvertDefaultValuesBySourceDBType: ") + original
                            + QStringLiteral(" => ") + value);
    }
}

// Without rules for the source kind, the value is kept.
QString TTableInfoMapper::DefaultForSourceKind(const QString &type, const QString &value) const
{
    return m_sourceRules ? m_sourceRules->SourceDefault(type, value) : value;
}

void TTableInfoMapper::MapFieldTypes(TTableInfo &info) const
{
    TDBFieldTypeMap typeMap;
    typeMap.SetSourceKind(m_sourceKindName);
    typeMap.SetDestKind(m_destKindName);
    // The map works with the kind names as passed to SetKinds, not their canonical forms.
    info.FieldTypes = typeMap.MapTypes(info.FieldTypes);
}

void TTableInfoMapper::AdjustTypesForDestKind(TTableInfo &info) const
{
    // A change from the destination rules wins. Otherwise an identity column of "numeric(18,0)"
    // becomes "bigint", so a column typed "numeric(18,0)" and marked identity ends as "bigint".
    for (int i = 0; i < info.FieldTypes.Count(); ++i) {
        const QString field = info.FieldTypes.Name(i);
        const QString type = info.FieldTypes.ValueAt(i);
        const QString adjusted = m_destRules ? m_destRules->AdjustMappedType(type) : type;
        if (adjusted != type)
            info.FieldTypes.SetValue(field, adjusted);
        else if (info.IsIdentity(field) && type == QLatin1String("numeric(18,0)"))
            info.FieldTypes.SetValue(field, QStringLiteral("bigint"));
    }
}

void TTableInfoMapper::ConvertDefaultsByDestKind(TTableInfo &info) const
{
    // Unchanged values are skipped without logging. After the loop, the destination rules get the
    // whole description once.
    for (int i = info.Defaults.Count() - 1; i >= 0; --i) {
        const QString field = info.Defaults.Name(i);
        const QString original = info.Defaults.ValueAt(i);
        const QString value = DefaultForDestKind(info, field, original);
        if (value == original)
            continue;
        info.Defaults.SetValue(field, value);
        Logger()->Debug(QStringLiteral("TTableInfoMapper.ConvertDefaultValuesByDestDBType: ") + original
                        + QStringLiteral(" => ") + value);
    }
    if (m_destRules)
        m_destRules->AfterDestDefaults(info);
}

QString TTableInfoMapper::DefaultForDestKind(const TTableInfo &info, const QString &field, const QString &value) const
{
    // A change from the kind's rule wins. Otherwise "null" in any case becomes "0" when the
    // destination type contains "int" (for example "bigint"), and an empty default otherwise.
    const QString kindDefault = m_destRules ? m_destRules->DestDefault(info, field, value) : value;
    if (kindDefault != value)
        return kindDefault;
    if (value.compare(QLatin1String("null"), Qt::CaseInsensitive) == 0)
        return info.FieldTypes.Value(field).contains(QLatin1String("int")) ? QStringLiteral("0") : QString();
    return value;
}

bool TTableInfoMapper::IsLargeObjectIndexType(const QString &type) const
{
    // Without destination rules, no type counts as a large object.
    return m_destRules && m_destRules->IsLargeObjectIndexType(type);
}

void TTableInfoMapper::DropLargeObjectIndexes(TTableInfo &info) const
{
    // Backwards, because a dropped index shrinks Uniqueness and the lower positions stay valid.
    // The index's column list is looked up as one field name, so it must name a single column to
    // match.
    for (int i = info.Uniqueness.Count() - 1; i >= 0; --i) {
        const QString index = info.Uniqueness.Name(i);
        const QString columns = info.IndexColumns.Value(index);
        if (columns.isEmpty() || !IsLargeObjectIndexType(info.FieldTypes.Value(columns)))
            continue;
        info.Uniqueness = WithoutEntry(info.Uniqueness, index);
        info.IndexColumns = WithoutEntry(info.IndexColumns, index);
        // The column loses its primary-key mark together with the dropped index.
        info.PrimaryKey.SetValue(columns, QStringLiteral("false"));
    }
}

// Sets "-1" for each identity column, replacing any earlier entry, including a "false" from
// DropLargeObjectIndexes.
void TTableInfoMapper::MakeIdentityColumnsPrimaryKey(TTableInfo &info)
{
    for (const QString &field : info.FieldNames) {
        if (info.IsIdentity(field))
            info.PrimaryKey.SetValue(field, QStringLiteral("-1"));
    }
}
