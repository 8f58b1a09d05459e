#pragma once

#include "session/SourceItemsOptions.h"
#include "session/SourceSchemaOptions.h"
#include "session/SourceSetChoiceOptions.h"

// A set of tables chosen from one schema: a schema part and an items part.
class TSchemaChoiceOptions : public TSourceSetChoiceOptions
{
public:
    TSourceSchemaOptions &SchemaOptions() { return m_schemaOptions; }
    const TSourceSchemaOptions &SchemaOptions() const { return m_schemaOptions; }
    TSourceItemsOptions &ItemsOptions() { return m_itemsOptions; }
    const TSourceItemsOptions &ItemsOptions() const { return m_itemsOptions; }

    QStringList ItemNames() const override { return m_itemsOptions.SelectedItems; }
    // The schema, or the source connection's default schema when empty.
    QString GetDescription() const override;
    // The schema, then the index-th item as the item name of a table source.
    void ApplyItem(TSourceOptions &options, int index) const override;

    // Keys "SourceSchema", "ShowViews", "SelectedItems".
    void SaveToFile(TMyIniFile &file, const QString &section) override;
    std::function<void()> ReadKeys(const TMyIniFile &file, const QString &section) override;
    // The schema part lists the schema's items again.
    void KeysLoaded() override;
    // Same schema and views flag, same items in the same order.
    bool Equals(const TDataConvertModel &other) const override;

private:
    TSourceSchemaOptions m_schemaOptions;
    TSourceItemsOptions m_itemsOptions;
};
