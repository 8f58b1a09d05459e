#pragma once

#include "session/DataConvertModel.h"

// The target schema of a destination ("DestSchema").
class TDestSchemaOptions : public TDataConvertModel
{
public:
    void SaveToFile(TMyIniFile &file, const QString &section) override;
    // "DestSchema"; an older file's "Schema" when that key is missing.
    void LoadFromFile(TMyIniFile &file, const QString &section) override;
    bool Equals(const TDataConvertModel &other) const override;

    const QString &Schema() const { return m_schema; }
    void SetSchema(const QString &schema) { m_schema = schema; }
    void Assign(const TDestSchemaOptions &other) { m_schema = other.m_schema; }

    // The target dictionary's default schema while the target is connected;
    // empty otherwise.
    static QString DefaultTargetSchema();

private:
    QString m_schema;
};
