#pragma once

#include "session/SourceSetOptions.h"

#include <memory>

class TSourceSetChoiceOptions;

// The source group of a set session: a choice of items and one source
// options object that serves each chosen item in turn.
class TNItemSourceSetOptions : public TSourceSetOptions
{
public:
    // The source options and the choice come from the session object
    // factory for the roles "SourceOptions" and "SourceSetChoiceOptions" of
    // the item type; the source options take the set type ("SetTypeNTo1" or
    // "SetTypeNToN").
    TNItemSourceSetOptions(const QString &baseSourceType, const QString &setType);
    ~TNItemSourceSetOptions() override;

    const QString &SetType() const { return m_setType; }
    bool IsNToN() const;
    TSourceSetChoiceOptions *GetChoiceOptions() const { return m_choiceOptions.get(); }

    // The choice's keys, then the source options' keys. The choice's copies
    // of shared keys ("SourceSchema", "ShowViews") are the ones kept.
    void SaveToFile(TMyIniFile &file, const QString &section) override;
    // The choice, then the source options (a many-to-many set whose section
    // has no "MapColumns" keeps its own), then the source options are pointed
    // at the first chosen item and read its structure. Nothing changes when a
    // key is malformed.
    void LoadFromFile(TMyIniFile &file, const QString &section) override;
    // Same set type, same choice, same column selection.
    bool Equals(const TDataConvertModel &other) const override;

    int ItemCount() const override;
    // The choice's description (the schema).
    QString ItemDescription() const override;
    // The choice puts item index into the source options; a many-to-many set
    // without user-mapped columns drops the previous item's column choice;
    // then the item's structure is read.
    void SelectItem(int index) override;
    QStringList ItemNames() const override;

private:
    QString m_setType;
    std::unique_ptr<TSourceSetChoiceOptions> m_choiceOptions;
};
