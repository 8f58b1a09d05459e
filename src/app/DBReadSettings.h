#pragma once

#include <QString>

// Preferences of the data readers from config.ini.
class TDBReadSettings
{
public:
    static constexpr int DefaultReadBuffer = 50;
    static constexpr int MaxReadBuffer = 65535;

    // Rows per round trip a reader starts with, as configured (not checked:
    // see ReaderFetchSize).
    int ReadBuffer = DefaultReadBuffer;

    // "DBRead"/"ReadBuffer"; when that gives 50 (also when missing or not a
    // number), "Unload"/"ReadBuffer". Defaults when the file is missing or
    // unreadable.
    static TDBReadSettings FromConfigFile(const QString &configFile);

    // The process-wide settings, defaults until LoadSettings runs.
    static const TDBReadSettings &Current();
    static void LoadSettings(const QString &configFile);

    // The fetch size for a new reader: the read buffer, or 50 when it is not
    // in 1..65535.
    static int ReaderFetchSize(int readBuffer);
    // The fetch size from the process-wide settings.
    static int ReaderFetchSize();
};
