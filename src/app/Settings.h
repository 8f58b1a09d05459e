#pragma once

#include <QString>

// The global preferences: config.ini (read only) and the registry.
namespace Settings {

// UserDataFolder("Lumenbridge") + "config.ini". Raises AppException
// ("Cannot create ...") when the per-user data folder cannot be created.
QString ConfigFile();
// The exception log, beside config.ini in the same per-user folder.
QString ExceptionLogFile();

// Loads every global setting, in the order they are needed: table creation
// (TDBImportSettings), readers (TDBReadSettings), the start dialog
// (TAppSettings). The application calls it once at start, before it creates
// its services. Missing or unusable sources keep the defaults.
void LoadSettings();

} // namespace Settings
