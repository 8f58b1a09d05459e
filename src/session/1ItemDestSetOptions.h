#pragma once

#include "session/DestSetOptions.h"

// The destination of one-to-one and many-to-one sessions: one item.
class T1ItemDestSetOptions : public TDestSetOptions
{
public:
    // The destination options come from the session object factory for the
    // role "DestOptions" of the type.
    explicit T1ItemDestSetOptions(const QString &destType);
    ~T1ItemDestSetOptions() override;

    void SaveToFile(TMyIniFile &file, const QString &section) override;
    // Loads the destination options, then builds their structure (the
    // target must be connected when a table is named).
    void LoadFromFile(TMyIniFile &file, const QString &section) override;
    bool Equals(const TDataConvertModel &other) const override;
    QString ItemDescription() const override;
};
