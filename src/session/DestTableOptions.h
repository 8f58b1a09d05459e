#pragma once

#include "session/DataConvertModel.h"

#include <QStringList>

// The target table of a one-item destination: the table, the load type and
// its key, and the SQL script file that may replace the database as target.
class TDestTableOptions : public TDataConvertModel
{
public:
    // Writes "DestTable", "LoadType" (an integer; an empty load type
    // becomes "Replace" first), "UpdateKey" (only for "Update" and
    // "Upsert"), "SaveToSqlFile", "SqlToSqlEncoding". A key the load type
    // does not use is removed, so that an older value cannot come back.
    void SaveToFile(TMyIniFile &file, const QString &section) override;
    // A "LoadType" number outside 0..3 leaves the load type as it is; a
    // value that is no number raises a message naming the key.
    void LoadFromFile(TMyIniFile &file, const QString &section) override;
    bool Equals(const TDataConvertModel &other) const override;

    const QString &Schema() const { return m_schema; }
    void SetSchema(const QString &schema) { m_schema = schema; }
    const QString &Table() const { return m_table; }
    void SetTable(const QString &table) { m_table = table; }
    // "Append", "Replace", "Update", "Upsert" or "Struct Only"; empty until
    // chosen, which counts as "Replace".
    const QString &LoadType() const { return m_loadType; }
    void SetLoadType(const QString &loadType) { m_loadType = loadType; }
    QString EffectiveLoadType() const;
    const QString &UpdateKey() const { return m_updateKey; }
    void SetUpdateKey(const QString &key) { m_updateKey = key; }
    const QString &SaveToSqlFile() const { return m_saveToSqlFile; }
    void SetSaveToSqlFile(const QString &fileName) { m_saveToSqlFile = fileName; }
    const QString &SqlToSqlEncoding() const { return m_sqlToSqlEncoding; }
    void SetSqlToSqlEncoding(const QString &encoding) { m_sqlToSqlEncoding = encoding; }

    void Assign(const TDestTableOptions &other);

    // The load types in the order of their "LoadType" numbers.
    static const QStringList &NumberedLoadTypes();
    static bool UsesUpdateKey(const QString &loadType);

private:
    QString m_schema;
    QString m_table;
    QString m_loadType;
    QString m_updateKey;
    QString m_saveToSqlFile;
    QString m_sqlToSqlEncoding;
};
