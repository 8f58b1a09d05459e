#pragma once

#include "session/DestSetContainOptions.h"

#include <QStringList>
#include <memory>

class TDestBatchDBOptions;
class TDestSchemaOptions;

// A target schema that receives one table per source item, with the load
// type of every table and the tables it holds already.
class TSchemaContainOptions : public TDestSetContainOptions
{
public:
    // The schema starts as the target's default schema; the existing tables
    // are read when the target is connected (a failure is logged).
    TSchemaContainOptions();
    ~TSchemaContainOptions() override;

    // "DestSchema", then the text "LoadType".
    void SaveToFile(TMyIniFile &file, const QString &section) override;
    // Both keys are read before either is taken over. The existing tables
    // are read again when the target is connected (a failure is logged).
    void LoadFromFile(TMyIniFile &file, const QString &section) override;
    bool Equals(const TDataConvertModel &other) const override;

    // The table of the pair's destination name (made safe by
    // SanitizeItemName) in this schema, with the batch load type.
    void ConfigItem(TDestOptions &dest, const TItemMapItem &pair) override;
    // Compared without letter case.
    bool IsNewItem(const QString &name) const override;
    // The tables of the schema (the target's default schema when none is
    // set); raises when there is no target database.
    void Refresh() override;
    QString ContainerName() const override;

    QString Schema() const;
    void SetSchema(const QString &schema);
    QString LoadType() const;
    void SetLoadType(const QString &loadType);
    const QStringList &ExistingTables() const { return m_existingTables; }

    TDestSchemaOptions &SchemaOptions() const { return *m_schemaOptions; }
    TDestBatchDBOptions &BatchOptions() const { return *m_batchOptions; }

private:
    void RefreshWhenConnected();

    std::unique_ptr<TDestSchemaOptions> m_schemaOptions;
    std::unique_ptr<TDestBatchDBOptions> m_batchOptions;
    QStringList m_existingTables;
};
