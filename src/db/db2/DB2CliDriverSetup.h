#pragma once

#include <QString>

// Where the DB2 CLI driver lives and how the ODBC driver manager finds it.
// The folder is kept as the text value "CLIDriverFolder" of the current
// user's key "Software\Tarnwell\DB2List". On this platform the driver is
// made known to unixODBC in the user's own driver list (~/.odbcinst.ini)
// under the name the DB2 connections ask for.
namespace DB2CliDriverSetup {

// The stored folder; the value is created empty when it is missing.
QString StoredFolder();
void StoreFolder(const QString &folder);

// The ODBC driver library of a CLI driver folder: lib/libdb2o.so (the
// library built for driver managers), else lib/libdb2.so; the first one
// when neither exists.
QString DriverLibrary(const QString &folder);
// ~/.odbcinst.ini, the driver list unixODBC reads besides the system one.
QString UserDriverListFile();
// Writes the driver entry (section "IBM DB2 ODBC DRIVER" or whatever the
// provider map names) into the list, keeping every other entry. Raises
// AppException when the file cannot be written.
void RegisterDriver(const QString &folder, const QString &driverListFile = UserDriverListFile());

} // namespace DB2CliDriverSetup
