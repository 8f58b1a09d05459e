/*
 * Reads the read-buffer size from an ini file into one process-wide copy that LoadSettings
 * replaces and Current returns. ReaderFetchSize turns the configured value into a usable fetch
 * size by replacing out-of-range values with the default.
 */
#include "app/DBReadSettings.h"

#include "app/AppException.h"
#include "app/MyIniFile.h"

namespace {

TDBReadSettings &CurrentSettings()
{
    static TDBReadSettings settings;
    return settings;
}

} // namespace

TDBReadSettings TDBReadSettings::FromConfigFile(const QString &configFile)
{
    const QString key = QStringLiteral("ReadBuffer");
    TDBReadSettings settings;
    try {
        const TMyIniFile ini(configFile);
        settings.ReadBuffer = ini.ReadInteger(QStringLiteral("DBRead"), key, DefaultReadBuffer);
        // The value may also be kept in the "Unload" section.
        if (settings.ReadBuffer == DefaultReadBuffer)
            settings.ReadBuffer = ini.ReadInteger(QStringLiteral("Unload"), key, DefaultReadBuffer);
    } catch (const AppException &) {
        // A hand-edited file that cannot be read must not stop the program.
        settings.ReadBuffer = DefaultReadBuffer;
    }
    return settings;
}

const TDBReadSettings &TDBReadSettings::Current()
{
    return CurrentSettings();
}

void TDBReadSettings::LoadSettings(const QString &configFile)
{
    CurrentSettings() = FromConfigFile(configFile);
}

int TDBReadSettings::ReaderFetchSize(int readBuffer)
{
    // Example: 0 or -5 gives 50, 70000 gives 50, 1000 stays 1000, and 65535 itself is kept.
    return readBuffer <= 0 || readBuffer > MaxReadBuffer ? DefaultReadBuffer : readBuffer;
}

int TDBReadSettings::ReaderFetchSize()
{
    // Reads the process-wide copy, so it gives whatever LoadSettings last stored, or 50 before
    // that.
    return ReaderFetchSize(Current().ReadBuffer);
}
