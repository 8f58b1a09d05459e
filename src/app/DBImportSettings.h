#pragma once

#include <QString>

// Preferences of table creation from config.ini, section "DBImport".
class TDBImportSettings
{
public:
    // Replaces the DDL generator's own default column type when not empty.
    QString DefaultFieldType;

    // The settings of the file; defaults when it is missing or unreadable.
    static TDBImportSettings FromConfigFile(const QString &configFile);

    // The process-wide settings, defaults until LoadSettings runs.
    static const TDBImportSettings &Current();
    static void LoadSettings(const QString &configFile);
};
