/*
 * Reads the DBImport preferences from an ini file into a value object. One process-wide copy is
 * kept: LoadSettings overwrites it and Current returns it.
 */
#include "app/DBImportSettings.h"

#include "app/AppException.h"
#include "app/MyIniFile.h"

namespace {

TDBImportSettings &CurrentSettings()
{
    // This static is built on first use, so Current before LoadSettings gives an empty
    // DefaultFieldType.
    static TDBImportSettings settings;
    return settings;
}

} // namespace

TDBImportSettings TDBImportSettings::FromConfigFile(const QString &configFile)
{
    TDBImportSettings settings;
    try {
        const TMyIniFile ini(configFile);
        settings.DefaultFieldType = ini.ReadString(QStringLiteral("DBImport"), QStringLiteral("DefaultFieldType"), QString());
    } catch (const AppException &) {
        // A hand-edited file that cannot be read must not stop the program.
    }
    return settings;
}

const TDBImportSettings &TDBImportSettings::Current()
{
    return CurrentSettings();
}

void TDBImportSettings::LoadSettings(const QString &configFile)
{
    CurrentSettings() = FromConfigFile(configFile);
}
