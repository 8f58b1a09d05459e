#pragma once

#include <QString>

// Preferences of the database writers from config.ini, section "DBWrite".
class TDBWriteSettings
{
public:
    // "ArrayWrite": rows go to the target in parameter arrays (or the
    // kind's own bulk path), one array per commit interval. 0 writes one
    // statement per row, the reference behaviour, slower by far on a
    // server.
    bool ArrayWrite = true;

    // The settings of the file; defaults when it is missing or unreadable.
    static TDBWriteSettings FromConfigFile(const QString &configFile);

    // The process-wide settings, defaults until LoadSettings runs.
    static const TDBWriteSettings &Current();
    static void LoadSettings(const QString &configFile);
};
