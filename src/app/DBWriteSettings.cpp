/*
 * Reads the DBWrite ArrayWrite flag from an ini file into one process-wide copy; LoadSettings
 * replaces that copy and Current returns it.
 */
#include "app/DBWriteSettings.h"

#include "app/AppException.h"
#include "app/MyIniFile.h"

namespace {

TDBWriteSettings &CurrentSettings()
{
    static TDBWriteSettings settings;
    return settings;
}

} // namespace

TDBWriteSettings TDBWriteSettings::FromConfigFile(const QString &configFile)
{
    TDBWriteSettings settings;
    try {
        const TMyIniFile ini(configFile);
        // A missing key keeps the default true, so array writing stays on unless the file turns it
        // off.
        settings.ArrayWrite = ini.ReadBool(QStringLiteral("DBWrite"), QStringLiteral("ArrayWrite"), true);
    } catch (const AppException &) {
        // A hand-edited file that cannot be read must not stop the program.
    }
    return settings;
}

const TDBWriteSettings &TDBWriteSettings::Current()
{
    return CurrentSettings();
}

void TDBWriteSettings::LoadSettings(const QString &configFile)
{
    CurrentSettings() = FromConfigFile(configFile);
}
