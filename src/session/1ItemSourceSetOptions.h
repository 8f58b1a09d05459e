#pragma once

#include "session/SourceSetOptions.h"

// The source group of a one-item session: one table or one query.
class T1ItemSourceSetOptions : public TSourceSetOptions
{
public:
    // The source options come from the session object factory for the role
    // "SourceOptions" of the type.
    explicit T1ItemSourceSetOptions(const QString &sourceType);
    ~T1ItemSourceSetOptions() override;

    // The source options' keys.
    void SaveToFile(TMyIniFile &file, const QString &section) override;
    // The source options' keys, then their structure is read (the source
    // connection must be open).
    void LoadFromFile(TMyIniFile &file, const QString &section) override;
    bool Equals(const TDataConvertModel &other) const override;

    int ItemCount() const override { return 1; }
    QString ItemDescription() const override;
    // Index 0 is the one item; any other index raises.
    void SelectItem(int index) override;
    QStringList ItemNames() const override;
};
