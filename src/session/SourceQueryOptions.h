#pragma once

#include "session/DataConvertModel.h"

#include <QString>
#include <functional>

class TMyIniFile;

// The query part of a query source: the SQL text.
class TSourceQueryOptions : public TDataConvertModel
{
public:
    QString Sql;

    // Key "Sql", one line: every line break is stored as "{<br>}" and reads
    // back as CR LF.
    void SaveToFile(TMyIniFile &file, const QString &section) override;
    void LoadFromFile(TMyIniFile &file, const QString &section) override;
    // Reads the key; the returned step applies it.
    std::function<void()> ReadKeys(const TMyIniFile &file, const QString &section);
    // Same trimmed text; CR LF, LF and CR count as the same line break.
    bool Equals(const TDataConvertModel &other) const override;

    static QString EncodeLineBreaks(const QString &sql);
    static QString DecodeLineBreaks(const QString &value);
};
