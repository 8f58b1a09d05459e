/*
 * Builds the config and exception-log paths from the per-user "Lumenbridge" folder and loads each
 * settings group. The first three loaders read config.ini; TAppSettings reads no file.
 */
#include "app/Settings.h"

#include "app/AppSettings.h"
#include "app/DBImportSettings.h"
#include "app/DBReadSettings.h"
#include "app/DBWriteSettings.h"
#include "app/FileUtil.h"

namespace Settings {

QString ConfigFile()
{
    return FileUtil::UserDataFolder(QStringLiteral("Lumenbridge")) + QStringLiteral("config.ini");
}

QString ExceptionLogFile()
{
    return FileUtil::ExceptionLogName(QStringLiteral("Lumenbridge"));
}

void LoadSettings()
{
    // Computed once, so a folder-creation failure raises before any loader runs.
    const QString configFile = ConfigFile();
    TDBImportSettings::LoadSettings(configFile);
    TDBReadSettings::LoadSettings(configFile);
    TDBWriteSettings::LoadSettings(configFile);
    TAppSettings::LoadSettings();
}

} // namespace Settings
