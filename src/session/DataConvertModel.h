#pragma once

#include "app/Object.h"

#include <QString>

class TMyIniFile;

// One option group of a conversion session. A group writes and reads only
// keys of the one section that every group of the session shares, compares
// itself with a twin of its class and describes itself for the log.
class TDataConvertModel : public TObject
{
public:
    TDataConvertModel() = default;
    ~TDataConvertModel() override = default;
    TDataConvertModel(const TDataConvertModel &) = delete;
    TDataConvertModel &operator=(const TDataConvertModel &) = delete;

    virtual void SaveToFile(TMyIniFile &file, const QString &section) = 0;
    virtual void LoadFromFile(TMyIniFile &file, const QString &section) = 0;
    // other is a group of the same class; another class is never equal.
    virtual bool Equals(const TDataConvertModel &other) const = 0;
    virtual void AfterLoad() {}
    // "DataConvertModel class " + the class name.
    virtual QString Describe() const;
};
