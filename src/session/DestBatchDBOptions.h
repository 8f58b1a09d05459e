#pragma once

#include "session/DataConvertModel.h"

// The load type of every table of a many-to-many run, kept as text
// ("Replace", "Append", "Struct Only").
class TDestBatchDBOptions : public TDataConvertModel
{
public:
    void SaveToFile(TMyIniFile &file, const QString &section) override;
    // "0" reads as "Replace", "1" as "Append", any other text as it is; a
    // missing or empty key leaves the load type as it is.
    void LoadFromFile(TMyIniFile &file, const QString &section) override;
    bool Equals(const TDataConvertModel &other) const override;

    const QString &LoadType() const { return m_loadType; }
    void SetLoadType(const QString &loadType) { m_loadType = loadType; }
    void Assign(const TDestBatchDBOptions &other) { m_loadType = other.m_loadType; }

private:
    QString m_loadType;
};
