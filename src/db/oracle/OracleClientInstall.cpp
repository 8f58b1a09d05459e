/*
 * Finds the Oracle client's settings, from the Windows registry or, on other platforms, from the
 * environment. It then locates the tnsnames.ora they point to and reads its aliases through
 * TTnsNamesReader. GetOCIAliases chains these steps: home and TNS_ADMIN, then the search order of
 * TnsNamesFile, then the reader, replacing the caller's list only when a file is found and read.
 */
#include "db/oracle/OracleClientInstall.h"

#include "db/oracle/TnsNamesReader.h"

#include <QDir>
#include <QFileInfo>

#ifdef Q_OS_WIN
#include <QSettings>
#endif

namespace {

QString ExistingFile(const QString &folder, const QString &relativePath)
{
    // An empty folder gives no file, so QDir("") never stands for the current directory here.
    if (folder.isEmpty())
        return QString();
    const QString file = QDir(folder).filePath(relativePath);
    // Only regular files count; a directory with the file's name is ignored.
    return QFileInfo(file).isFile() ? file : QString();
}

#ifdef Q_OS_WIN
QString OracleKeyValue(QSettings &oracle, const QString &subkey, const QString &valueName)
{
    // QSettings uses "/" to separate subkey and value name.
    return oracle.value(subkey + QLatin1Char('/') + valueName).toString();
}

QString WindowsOracleValue(const QString &valueName)
{
    QSettings oracle(QStringLiteral("HKEY_LOCAL_MACHINE\\SOFTWARE\\ORACLE"), QSettings::NativeFormat);
    QString value = OracleKeyValue(oracle, QStringLiteral("HOME0"), valueName);
    const QStringList homes = oracle.childGroups();
    if (value.isEmpty()) {
        // The groups are walked from the end, so the last group starting with "KEY" is the one
        // read, and only that one, even if its value is empty.
        for (auto it = homes.crbegin(); it != homes.crend(); ++it) {
            if (it->toUpper().startsWith(QLatin1String("KEY"))) {
                value = OracleKeyValue(oracle, *it, valueName);
                break;
            }
        }
    }
    // As a last resort, every home is read in order, including those already tried, until one has
    // the value.
    for (qsizetype i = 0; value.isEmpty() && i < homes.size(); ++i)
        value = OracleKeyValue(oracle, homes[i], valueName);
    return value;
}
#endif

} // namespace

QString OracleRegistryValue(const QString &valueName)
{
#ifdef Q_OS_WIN
    return WindowsOracleValue(valueName);
#else
    // The variable name is passed in local 8-bit encoding; an unset variable gives empty text.
    return qEnvironmentVariable(valueName.toLocal8Bit().constData());
#endif
}

QString OracleHome()
{
    return OracleRegistryValue(QStringLiteral("ORACLE_HOME"));
}

QString TnsAdmin()
{
    return OracleRegistryValue(QStringLiteral("TNS_ADMIN"));
}

QString TnsNamesFile(const QString &oracleHome, const QString &tnsAdmin)
{
    const QString fileName = QStringLiteral("tnsnames.ora");
    // The order decides: when TNS_ADMIN holds the file, it is used even if the Oracle home has one
    // too.
    QString file = ExistingFile(tnsAdmin, fileName);
    if (file.isEmpty())
        file = ExistingFile(oracleHome, QStringLiteral("network/admin/") + fileName);
    if (file.isEmpty())
        file = ExistingFile(oracleHome, QStringLiteral("net80/admin/") + fileName);
    return file;
}

QStringList TnsNamesAliases(const QString &text)
{
    // A fresh reader is made for each call, so no state carries over between texts.
    return TTnsNamesReader().AliasesOfText(text);
}

void GetOCIAliases(QStringList &list)
{
    // An Instant Client installation often has TNS_ADMIN without ORACLE_HOME.
    const QString home = OracleHome();
    const QString tnsAdmin = TnsAdmin();
    // With neither setting, the list is left unchanged.
    if (home.isEmpty() && tnsAdmin.isEmpty())
        return;
    try {
        const QString file = TnsNamesFile(home, tnsAdmin);
        if (file.isEmpty())
            return;
        // The whole list is replaced by whatever the reader returns.
        list = TTnsNamesReader().AliasesOfFile(file);
    } catch (const std::exception &) {
        // The alias list is a convenience of the dialog: an unreadable file
        // leaves it as it was.
    }
}
