/*
 * Saves and loads the source table name under one ini key. Schema and ShowViews are neither saved,
 * loaded nor compared here.
 */
#include "session/SourceTableOptions.h"

#include "app/MyIniFile.h"

namespace {

const QString SourceTableKey = QStringLiteral("SourceTable");
const QString LegacyTableKey = QStringLiteral("Table");

} // namespace

void TSourceTableOptions::SaveToFile(TMyIniFile &file, const QString &section)
{
    file.WriteString(section, SourceTableKey, Table);
}

void TSourceTableOptions::LoadFromFile(TMyIniFile &file, const QString &section)
{
    ReadKeys(file, section)();
}

std::function<void()> TSourceTableOptions::ReadKeys(const TMyIniFile &file, const QString &section)
{
    QString table;
    // A present but empty "SourceTable" still wins over "Table". With neither key the table
    // becomes empty instead of keeping its previous value.
    if (file.ValueExists(section, SourceTableKey))
        table = file.ReadString(section, SourceTableKey, QString());
    else
        table = file.ReadString(section, LegacyTableKey, QString());
    return [this, table] { Table = table; };
}

bool TSourceTableOptions::Equals(const TDataConvertModel &other) const
{
    const auto *table = dynamic_cast<const TSourceTableOptions *>(&other);
    return table && table->Table == Table;
}
