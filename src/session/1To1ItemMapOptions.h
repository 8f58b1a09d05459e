#pragma once

#include "session/ItemMapOptions.h"

// The item map of one-to-one kinds: one item, nothing to choose or store.
class T1To1ItemMapOptions : public TItemMapOptions
{
public:
    void SaveToFile(TMyIniFile &, const QString &) override {}
    void LoadFromFile(TMyIniFile &, const QString &) override {}
    bool Equals(const TDataConvertModel &other) const override;
    void SelectItem(int) override {}
};
