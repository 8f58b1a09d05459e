#pragma once

#include "engine/ConvertMiscSettings.h"
#include "session/DataConvertModel.h"

// Error tolerance and the run's log file.
class TConvertMiscOptions : public TDataConvertModel, public IConvertMiscSettings
{
public:
    // 0 = no limit.
    int ErrorsToAllow = 0;
    QString LogFile;

    void SaveToFile(TMyIniFile &file, const QString &section) override;
    // A file without "ErrorsToAllow" allows 50.
    void LoadFromFile(TMyIniFile &file, const QString &section) override;
    bool Equals(const TDataConvertModel &other) const override;
    QString Describe() const override;

    int GetErrorsToAllow() const override { return ErrorsToAllow; }
};
