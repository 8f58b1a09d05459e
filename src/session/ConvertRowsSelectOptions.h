/*
 * Declares the row-selection group. It stores the selection type and two row counts, and the
 * engine reads them through the IConvertRowsSelection getters.
 */
#pragma once

#include "engine/ConvertRowsSelection.h"
#include "session/DataConvertModel.h"

// Which rows an item converts: all, or "Part" (LoadRows rows after SkipRows).
class TConvertRowsSelectOptions : public TDataConvertModel, public IConvertRowsSelection
{
public:
    QString LoadRowsType;
    // Counts are 64-bit and read back as 0 when the file lacks the key.
    qint64 LoadRows = 0;
    qint64 SkipRows = 0;

    void SaveToFile(TMyIniFile &file, const QString &section) override;
    void LoadFromFile(TMyIniFile &file, const QString &section) override;
    bool Equals(const TDataConvertModel &other) const override;
    QString Describe() const override;

    QString GetLoadRowsType() const override { return LoadRowsType; }
    qint64 GetLoadRows() const override { return LoadRows; }
    qint64 GetSkipRows() const override { return SkipRows; }
};
