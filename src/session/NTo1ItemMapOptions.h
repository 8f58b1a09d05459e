#pragma once

#include "session/ItemMapOptions.h"

// The item map of several similar source tables into one target table: the
// source set walks its items, the destination knows where in the sequence
// each one stands.
class TNTo1ItemMapOptions : public TItemMapOptions
{
public:
    void SaveToFile(TMyIniFile &, const QString &) override {}
    void LoadFromFile(TMyIniFile &, const QString &) override {}
    bool Equals(const TDataConvertModel &other) const override;
    void SelectItem(int index) override;
    // Whether the item last selected is the last of the sequence.
    bool LastSelectedIsLast() const { return m_lastSelectedIsLast; }

private:
    bool m_lastSelectedIsLast = false;
};
