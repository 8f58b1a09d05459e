/*
 * Maps result-column field type names to a kind's type text, through the kind's dataset table that
 * SetKind chooses.
 */
#include "schema/DataSetFieldTypeMap.h"

#include "schema/KindTypeRules.h"

const TNameValueList *TDataSetFieldTypeMap::TableOf(const QString &kind)
{
    // The table is static data of the kind's rules.
    const std::shared_ptr<const TKindTypeRules> rules = TKindTypeRules::ForKind(kind);
    return rules ? rules->DataSetTypeTable() : nullptr;
}

void TDataSetFieldTypeMap::SetKind(const QString &kind)
{
    m_kindName = kind;
    m_currentMap = TableOf(kind);
}

QString TDataSetFieldTypeMap::MapFieldType(const QString &fieldTypeName) const
{
    if (!m_currentMap)
        return QString();
    // Example: "ftWideString" becomes the key "widestring"; a key absent from the table takes the
    // "unknown" row.
    const QString key = fieldTypeName.toLower().remove(QLatin1String("ft"));
    if (m_currentMap->Contains(key))
        return m_currentMap->Value(key);
    return m_currentMap->Value(QStringLiteral("unknown"));
}
