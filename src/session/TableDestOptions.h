#pragma once

#include "session/DestOptions.h"

#include <QList>
#include <memory>

class TDBTableStruct;
class TDBWriter;
class TDestSchemaOptions;
class TDestTableOptions;
class TSqlWriter;

// A target table as destination: the schema part, the table part, the
// field mapping ("DestFields") and the destination structure read from the
// target dictionary. The writer of the run is the target kind's database
// writer, or the SQL script writer when a script file is named.
class TTableDestOptions : public TDestOptions
{
public:
    TTableDestOptions();
    ~TTableDestOptions() override;

    // "DestSchema", "DestTable", "LoadType", "UpdateKey", "SaveToSqlFile",
    // "SqlToSqlEncoding", "DestFields".
    void SaveToFile(TMyIniFile &file, const QString &section) override;
    // Everything is read and checked before anything is taken over: a value
    // that cannot be read leaves the options as they were.
    void LoadFromFile(TMyIniFile &file, const QString &section) override;
    bool Equals(const TDataConvertModel &other) const override;
    // Builds the destination structure from the target dictionary.
    void AfterLoad() override;
    QString Describe() const override;

    void ConfigWriter() override;
    bool NeedsDataTransfer() const override;
    // "DB: " + target logon + ", Table: " + schema + "." + table.
    QString GetItemDescription() const override;
    QString GetItemName() const override;
    void MapAllFields() override;
    const TTableStruct *GetDestStruct() const override;
    void SetPlannedTable(const TTableInfo *planned) override;

    QString Schema() const;
    // Sets the schema of the schema part and of the table part.
    void SetSchema(const QString &schema);
    QString Table() const;
    void SetTable(const QString &table);
    QString LoadType() const;
    void SetLoadType(const QString &loadType);
    QString UpdateKey() const;
    void SetUpdateKey(const QString &key);
    QString SaveToSqlFile() const;
    void SetSaveToSqlFile(const QString &fileName);
    QString SqlToSqlEncoding() const;
    void SetSqlToSqlEncoding(const QString &encoding);

    TDestSchemaOptions &SchemaOptions() const { return *m_schemaOptions; }
    TDestTableOptions &TableOptions() const { return *m_tableOptions; }
    TDBTableStruct &TableStruct() const { return *m_struct; }
    // Null until the first ConfigWriter into the database.
    TDBWriter *DBWriter() const { return m_dbWriter.get(); }
    TSqlWriter *SqlWriter() const { return m_sqlWriter.get(); }

    // The "DestFields" value of the current mapping: per field name ";" the
    // structure's database type ";" format ";" NULLIF, joined by "|".
    QString DestFieldsText() const;
    // Entries of a "DestFields" (or older "Fields") value. An entry with
    // fewer than three elements raises "TTableDestOptions.LoadFromFile,
    // Parse Fields Error." followed by the key and the entry.
    static QList<TDestItemInfo> ParseDestFields(const QString &text, const QString &key = QStringLiteral("DestFields"));

private:
    // The target kind's database writer from the target convert factory.
    void CreateDBWriter();

    std::unique_ptr<TDestSchemaOptions> m_schemaOptions;
    std::unique_ptr<TDestTableOptions> m_tableOptions;
    std::unique_ptr<TDBTableStruct> m_struct;
    std::unique_ptr<TTableInfo> m_plannedTable;
    std::unique_ptr<TDBWriter> m_dbWriter;
    std::unique_ptr<TSqlWriter> m_sqlWriter;
};
