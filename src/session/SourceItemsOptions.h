#pragma once

#include "session/DataConvertModel.h"

#include <QStringList>
#include <functional>

class TMyIniFile;

// The items chosen from a schema for a set source, in the user's order.
class TSourceItemsOptions : public TDataConvertModel
{
public:
    QStringList SelectedItems;

    // Key "SelectedItems" as comma-delimited text. Loading falls back on the
    // legacy keys "Tables", "Collections" and "TableMaps" while no name has
    // been found.
    void SaveToFile(TMyIniFile &file, const QString &section) override;
    void LoadFromFile(TMyIniFile &file, const QString &section) override;
    // Reads the keys; the returned step applies them.
    std::function<void()> ReadKeys(const TMyIniFile &file, const QString &section);
    // Same names in the same order.
    bool Equals(const TDataConvertModel &other) const override;

    // A legacy table map "flag;source;dest|..." (or with "#" in place of ";"):
    // the source names whose flag is true. A flag that is no boolean raises
    // a message naming the key.
    static QStringList ParseTableMaps(const QString &text);
};
