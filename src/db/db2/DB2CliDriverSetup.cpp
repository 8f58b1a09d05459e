/*
 * Keeps the DB2 CLI driver folder as a per-user registry value and makes the driver known to the
 * ODBC driver manager by writing an entry into a driver list ini file. StoredFolder and
 * StoreFolder share one key and value name. DriverLibrary picks the library under the folder's lib
 * directory. RegisterDriver writes that path and a description into the section the provider map
 * names for "DB2", and creates the list file first when it is absent.
 */
#include "db/db2/DB2CliDriverSetup.h"

#include "app/MyIniFile.h"
#include "app/RegistryStore.h"
#include "db/access/DbProviderMap.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

const QString kListKey = QStringLiteral("Software\\Tarnwell\\DB2List");
const QString kFolderValue = QStringLiteral("CLIDriverFolder");

} // namespace

namespace DB2CliDriverSetup {

QString StoredFolder()
{
    TRegistry registry;
    registry.OpenKey(kListKey, true);
    // Writing an empty value when it is missing means every later read finds the value; on a first
    // call the result is empty text.
    if (!registry.ValueExists(kFolderValue))
        registry.WriteString(kFolderValue, QString());
    return registry.ReadString(kFolderValue);
}

void StoreFolder(const QString &folder)
{
    TRegistry registry;
    registry.OpenKey(kListKey, true);
    registry.WriteString(kFolderValue, folder);
}

QString DriverLibrary(const QString &folder)
{
    const QDir lib(QDir(folder).filePath(QStringLiteral("lib")));
    // The order matters: libdb2o.so is tried before libdb2.so, so when both exist libdb2o.so wins.
    for (const QString &name : {QStringLiteral("libdb2o.so"), QStringLiteral("libdb2.so")}) {
        if (QFileInfo::exists(lib.filePath(name)))
            return lib.filePath(name);
    }
    // When neither library exists, the libdb2o.so path is still returned, so the result is never
    // an empty path.
    return lib.filePath(QStringLiteral("libdb2o.so"));
}

QString UserDriverListFile()
{
    return QDir::home().filePath(QStringLiteral(".odbcinst.ini"));
}

void RegisterDriver(const QString &folder, const QString &driverListFile)
{
    const QString driverName = TDbProviderMap::instance().odbcDriverName(QStringLiteral("DB2"));
    if (!QFileInfo::exists(driverListFile)) {
        // Line ends follow the file: start it with the driver manager's own (LF).
        QFile file(driverListFile);
        if (file.open(QIODevice::WriteOnly))
            file.write("# ODBC drivers of this user\n");
    }
    TMyIniFile list(driverListFile);
    list.BeginUpdate();
    list.WriteString(driverName, QStringLiteral("Description"), QStringLiteral("IBM DB2 CLI/ODBC driver"));
    // The folder is trimmed before the path is built, so spaces around a typed folder do not end
    // up in the Driver value.
    list.WriteString(driverName, QStringLiteral("Driver"), DriverLibrary(folder.trimmed()));
    list.EndUpdate();
}

} // namespace DB2CliDriverSetup
