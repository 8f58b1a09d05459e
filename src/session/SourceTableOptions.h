#pragma once

#include "session/DataConvertModel.h"

#include <QString>
#include <functional>

class TMyIniFile;

// The table part of a table source: the table name, with the schema and the
// views flag copied from the schema part.
class TSourceTableOptions : public TDataConvertModel
{
public:
    QString Table;
    QString Schema;
    bool ShowViews = false;

    // Key "SourceTable" (legacy "Table").
    void SaveToFile(TMyIniFile &file, const QString &section) override;
    void LoadFromFile(TMyIniFile &file, const QString &section) override;
    // Reads the key; the returned step applies it.
    std::function<void()> ReadKeys(const TMyIniFile &file, const QString &section);
    // Same table text.
    bool Equals(const TDataConvertModel &other) const override;
};
