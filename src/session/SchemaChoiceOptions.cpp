/*
 * Chooses tables within one schema. The schema options and the item list options are saved and
 * read together, and applying an item points a table source at that schema and table name.
 */
#include "session/SchemaChoiceOptions.h"

#include "app/RttiUtil.h"
#include "session/SourceSide.h"
#include "session/TableSourceOptions.h"

QString TSchemaChoiceOptions::GetDescription() const
{
    // An empty schema is described by the source side's default schema name.
    return m_schemaOptions.Schema.isEmpty() ? SourceSide::DefaultSchema() : m_schemaOptions.Schema;
}

void TSchemaChoiceOptions::ApplyItem(TSourceOptions &options, int index) const
{
    const QString item = ItemAt("TSchemaChoiceOptions.ApplyItem", index);
    auto *table = dynamic_cast<TTableSourceOptions *>(&options);
    // Only table sources can take an item; any other source options raise a cast error naming the
    // class found.
    if (!table)
        throw TRttiUtil::CastError(QStringLiteral("TSourceOptions"), QStringLiteral("TTableSourceOptions"),
                                   options.ClassName());
    // The schema is passed on as it is, empty included, before the item name is set.
    table->SetSchema(m_schemaOptions.Schema);
    table->SetItemName(item);
}

void TSchemaChoiceOptions::SaveToFile(TMyIniFile &file, const QString &section)
{
    m_schemaOptions.SaveToFile(file, section);
    m_itemsOptions.SaveToFile(file, section);
}

std::function<void()> TSchemaChoiceOptions::ReadKeys(const TMyIniFile &file, const QString &section)
{
    const std::function<void()> applySchema = m_schemaOptions.ReadKeys(file, section);
    const std::function<void()> applyItems = m_itemsOptions.ReadKeys(file, section);
    return [applySchema, applyItems] {
        applySchema();
        applyItems();
    };
}

void TSchemaChoiceOptions::KeysLoaded()
{
    // Only the schema options act once keys are loaded, refreshing their item names.
    m_schemaOptions.RefreshItemNames();
}

bool TSchemaChoiceOptions::Equals(const TDataConvertModel &other) const
{
    const auto *choice = dynamic_cast<const TSchemaChoiceOptions *>(&other);
    return choice && m_schemaOptions.Equals(choice->m_schemaOptions) && m_itemsOptions.Equals(choice->m_itemsOptions);
}
