#pragma once

#include "session/SourceOptions.h"
#include "session/SourceSchemaOptions.h"
#include "session/SourceTableOptions.h"

#include <QStringList>
#include <memory>

class TDBHelper;
class TDBReader;
class TDBTableStruct;

// One source table: a schema part, a table part and, for unload sessions,
// the chosen field names. The reader selects exactly the chosen columns.
class TTableSourceOptions : public TSourceOptions
{
public:
    TTableSourceOptions();
    ~TTableSourceOptions() override;

    // Field names chosen by name (unload sessions); when not empty they win
    // over SelectedColumns.
    QStringList SelectedFields;

    TSourceSchemaOptions &SchemaOptions() { return m_schemaOptions; }
    const TSourceSchemaOptions &SchemaOptions() const { return m_schemaOptions; }
    TSourceTableOptions &TableOptions() { return m_tableOptions; }
    const TSourceTableOptions &TableOptions() const { return m_tableOptions; }

    const QString &Schema() const { return m_schemaOptions.Schema; }
    // Sets the schema of the schema part and of the table part.
    void SetSchema(const QString &schema);
    const QString &Table() const { return m_tableOptions.Table; }

    // Keys "Columns", "MapColumns", "SourceSchema", "ShowViews",
    // "SourceTable", "SelectedFields"; the last is read only in the section
    // "Unload" (legacy "UnloadFields").
    void SaveToFile(TMyIniFile &file, const QString &section) override;
    std::function<void()> ReadKeys(const TMyIniFile &file, const QString &section) override;
    // The schema part lists the schema's items again.
    void KeysLoaded() override;
    // Same schema and views flag, same table, same selection.
    bool Equals(const TDataConvertModel &other) const override;
    QString Describe() const override;

    // The reader is the table source's own select: it needs no column subset.
    TDataReader *GetReader() override;

    // "DB: " + the source logon's name + ", Table: " + schema + "." + table.
    QString GetItemDescription() const override;
    QString GetItemName() const override;
    bool HasItem() const override { return !Table().trimmed().isEmpty(); }
    // The table name, ItemName and DefaultDestName.
    void SetItemName(const QString &name) override;

    // SelectedFields when not empty, else the names of SelectedColumns.
    QStringList ChosenFieldNames() const;
    // "select " + the quoted chosen names joined by "," + " from " + the
    // qualified table ("*" when nothing is chosen yet).
    virtual QString BuildSelectText();

    TDBTableStruct &DBStruct();

protected:
    std::unique_ptr<TTableStruct> CreateTableStruct() override;
    std::unique_ptr<TDataReader> CreateReader() override;
    void ConfigReaderForConvert() override;
    void ConfigReaderForStructure() override;
    // Names, types and declared types from the dictionary, restricted to the
    // chosen names once the columns are known.
    void BuildTableStruct() override;
    // The chosen names looked up in ColumnNames.
    QList<int> ReaderColumnIndexes() const override;

private:
    TDBReader &DBReader();
    TDBHelper &Helper();
    QString QualifiedTableName();
    void ConfigReader(const QString &sql);

    TSourceSchemaOptions m_schemaOptions;
    TSourceTableOptions m_tableOptions;
    std::unique_ptr<TDBHelper> m_helper;
};
