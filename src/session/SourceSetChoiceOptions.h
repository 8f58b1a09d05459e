#pragma once

#include "session/DataConvertModel.h"

#include <QStringList>
#include <functional>

class TMyIniFile;
class TSourceOptions;

// The choice of items of a set source: which items, and where they are.
// The set's source options serve each chosen item in turn.
class TSourceSetChoiceOptions : public TDataConvertModel
{
public:
    // The chosen item names in order.
    virtual QStringList ItemNames() const = 0;
    int ItemCount() const { return static_cast<int>(ItemNames().size()); }
    // Where the items are, for the log and the summary page.
    virtual QString GetDescription() const = 0;
    // Points the source options at the chosen item index (0-based); an
    // index outside the choice raises.
    virtual void ApplyItem(TSourceOptions &options, int index) const = 0;

    void LoadFromFile(TMyIniFile &file, const QString &section) override;
    // Reads the keys without changing anything; the returned step applies
    // them.
    virtual std::function<void()> ReadKeys(const TMyIniFile &file, const QString &section) = 0;
    // What follows the applied keys of a load (lists read from the database).
    virtual void KeysLoaded() {}

protected:
    // The name at index, or the message "<operation>, item index i is
    // outside the n chosen items."
    QString ItemAt(const char *operation, int index) const;
};
