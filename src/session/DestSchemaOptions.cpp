/*
 * Stores the destination schema under "DestSchema", falling back to the "Schema" key on read, and
 * looks up the default schema of the connected destination through the shared destination object
 * factory.
 */
#include "session/DestSchemaOptions.h"

#include "app/MyIniFile.h"
#include "db/DBDictionary.h"
#include "db/DBObjectFactory.h"
#include "db/DBObjectFactoryStore.h"

namespace {

const QString DestSchemaKey = QStringLiteral("DestSchema");
const QString LegacySchemaKey = QStringLiteral("Schema");

} // namespace

void TDestSchemaOptions::SaveToFile(TMyIniFile &file, const QString &section)
{
    file.WriteString(section, DestSchemaKey, m_schema);
}

void TDestSchemaOptions::LoadFromFile(TMyIniFile &file, const QString &section)
{
    // The older key only stands in for a missing one: a saved empty schema
    // must not bring back the older file's value.
    const QString key = file.ValueExists(section, DestSchemaKey) ? DestSchemaKey : LegacySchemaKey;
    // With neither key present the schema becomes empty, discarding any earlier value.
    m_schema = file.ReadString(section, key, QString());
}

bool TDestSchemaOptions::Equals(const TDataConvertModel &other) const
{
    const auto *schema = dynamic_cast<const TDestSchemaOptions *>(&other);
    return schema && schema->m_schema == m_schema;
}

QString TDestSchemaOptions::DefaultTargetSchema()
{
    TDBObjectFactory *factory = DBObjectFactoryStore::DestDBObjectFactory();
    // A missing factory, a lost connection or a missing dictionary each yield an empty schema.
    if (!factory || !factory->IsConnected() || !factory->GetDictionary())
        return QString();
    return factory->GetDictionary()->GetDefaultSchema();
}
