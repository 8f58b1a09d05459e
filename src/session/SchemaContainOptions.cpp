/*
 * Describes a destination schema that receives one table per source item: a schema part and a
 * batch part, both owned, are saved, loaded and compared together, while the names of the tables
 * already in the schema are cached from the target database's dictionary. ConfigItem points each
 * item's table destination at this schema with the batch load type, and IsNewItem answers from the
 * cached names, so a cache left empty (no connection, failed read) makes every item count as new.
 */
#include "session/SchemaContainOptions.h"

#include "app/AppException.h"
#include "app/Log.h"
#include "app/Logger.h"
#include "db/DBDictionary.h"
#include "db/DBObjectFactory.h"
#include "db/DBObjectFactoryStore.h"
#include "session/DestBatchDBOptions.h"
#include "session/DestSchemaOptions.h"
#include "session/ItemMapItem.h"
#include "session/TableDestOptions.h"

TSchemaContainOptions::TSchemaContainOptions()
    : m_schemaOptions(std::make_unique<TDestSchemaOptions>()), m_batchOptions(std::make_unique<TDestBatchDBOptions>())
{
    // Set before the first refresh, so the table list is read for the default target schema.
    m_schemaOptions->SetSchema(TDestSchemaOptions::DefaultTargetSchema());
    RefreshWhenConnected();
}

TSchemaContainOptions::~TSchemaContainOptions() = default;

QString TSchemaContainOptions::Schema() const
{
    return m_schemaOptions->Schema();
}

void TSchemaContainOptions::SetSchema(const QString &schema)
{
    m_schemaOptions->SetSchema(schema);
}

QString TSchemaContainOptions::LoadType() const
{
    return m_batchOptions->LoadType();
}

void TSchemaContainOptions::SetLoadType(const QString &loadType)
{
    m_batchOptions->SetLoadType(loadType);
}

QString TSchemaContainOptions::ContainerName() const
{
    return Schema();
}

void TSchemaContainOptions::SaveToFile(TMyIniFile &file, const QString &section)
{
    m_schemaOptions->SaveToFile(file, section);
    m_batchOptions->SaveToFile(file, section);
}

void TSchemaContainOptions::LoadFromFile(TMyIniFile &file, const QString &section)
{
    // The schema part starts from a fresh object, while the batch part starts as a copy of the
    // current one, so whatever its load leaves alone keeps the present value. Both are taken over
    // only after both loads have returned, so a raise in either leaves this object unchanged.
    TDestSchemaOptions schema;
    schema.LoadFromFile(file, section);
    TDestBatchDBOptions batch;
    batch.Assign(*m_batchOptions);
    batch.LoadFromFile(file, section);
    m_schemaOptions->Assign(schema);
    m_batchOptions->Assign(batch);
    RefreshWhenConnected();
}

bool TSchemaContainOptions::Equals(const TDataConvertModel &other) const
{
    // The dynamic_cast also accepts classes derived from this one.
    const auto *contain = dynamic_cast<const TSchemaContainOptions *>(&other);
    return contain && m_schemaOptions->Equals(*contain->m_schemaOptions)
        && m_batchOptions->Equals(*contain->m_batchOptions);
}

void TSchemaContainOptions::ConfigItem(TDestOptions &dest, const TItemMapItem &pair)
{
    auto *table = dynamic_cast<TTableDestOptions *>(&dest);
    if (!table)
        throw AppException(QStringLiteral("TSchemaContainOptions.ConfigItem, the destination options are no table "
                                          "destination: ")
                           + dest.ClassName());
    table->SetSchema(Schema());
    // The destination name goes through SanitizeItemName before it becomes the table name.
    table->SetTable(SanitizeItemName(pair.Dest));
    table->SetLoadType(LoadType());
    table->ClearFields();
}

bool TSchemaContainOptions::IsNewItem(const QString &name) const
{
    // An empty cache, as left by a missing connection or a failed read, makes every name new.
    return !m_existingTables.contains(name, Qt::CaseInsensitive);
}

void TSchemaContainOptions::Refresh()
{
    TDBObjectFactory *factory = DBObjectFactoryStore::DestDBObjectFactory();
    if (!factory || !factory->GetDictionary())
        throw AppException(QStringLiteral("TSchemaContainOptions.Refresh, there is no target database to read the "
                                          "tables of from."));
    TDBDictionary *dictionary = factory->GetDictionary();
    // An empty schema lists the dictionary's default schema instead.
    const QString schema = Schema().isEmpty() ? dictionary->GetDefaultSchema() : Schema();
    m_existingTables = dictionary->GetTables(schema);
}

void TSchemaContainOptions::RefreshWhenConnected()
{
    TDBObjectFactory *factory = DBObjectFactoryStore::DestDBObjectFactory();
    if (!factory || !factory->IsConnected())
        return;
    // A schema that cannot be listed now must not keep the session from
    // loading; the tables are read again before an item is configured.
    try {
        Refresh();
    } catch (const std::exception &error) {
        // The cache is emptied rather than kept from an earlier schema, so no stale name makes an
        // item look existing.
        m_existingTables.clear();
        TLog::GetLogger()->Error(QStringLiteral("TSchemaContainOptions, the tables of ") + Schema()
                                 + QStringLiteral(" cannot be read: ") + QString::fromUtf8(error.what()));
    }
}
