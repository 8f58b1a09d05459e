/*
 * Saves the row-selection group as three keys of a session section, loads them back, compares two
 * groups field by field and adds the three values to the base description.
 */
#include "session/ConvertRowsSelectOptions.h"

#include "app/MyIniFile.h"
#include "session/SessionKeys.h"

void TConvertRowsSelectOptions::SaveToFile(TMyIniFile &file, const QString &section)
{
    file.WriteString(section, QStringLiteral("LoadRowsType"), LoadRowsType);
    file.WriteString(section, QStringLiteral("LoadRows"), QString::number(LoadRows));
    file.WriteString(section, QStringLiteral("SkipRows"), QString::number(SkipRows));
}

void TConvertRowsSelectOptions::LoadFromFile(TMyIniFile &file, const QString &section)
{
    // All three keys are read into locals before any field is set, so a read that raises leaves
    // the fields as they were. A missing key gives an empty type or 0 rows.
    const QString type = file.ReadString(section, QStringLiteral("LoadRowsType"), QString());
    const qint64 loadRows = SessionKeys::ReadInteger(file, section, QStringLiteral("LoadRows"), 0);
    const qint64 skipRows = SessionKeys::ReadInteger(file, section, QStringLiteral("SkipRows"), 0);
    LoadRowsType = type;
    LoadRows = loadRows;
    SkipRows = skipRows;
}

bool TConvertRowsSelectOptions::Equals(const TDataConvertModel &other) const
{
    // dynamic_cast yields null for a group of another class, so such a group never compares equal.
    const auto *rows = dynamic_cast<const TConvertRowsSelectOptions *>(&other);
    return rows && rows->LoadRowsType == LoadRowsType && rows->LoadRows == LoadRows && rows->SkipRows == SkipRows;
}

QString TConvertRowsSelectOptions::Describe() const
{
    return TDataConvertModel::Describe()
        + QStringLiteral(", LoadRowsType: %1, LoadRows: %2, SkipRows: %3").arg(LoadRowsType).arg(LoadRows).arg(SkipRows);
}
