#pragma once

#include <QString>
#include <QStringList>

// Where the Oracle client is installed and which TNS aliases it knows, for
// the OCI mode of the Oracle logon dialog and the Oracle data dictionary.

// A setting of the Oracle client installation. Windows: the local machine's
// registry under SOFTWARE\ORACLE (HOME0 first, then the last KEY_* home, then
// any home that has the value). Elsewhere: the environment variable of that
// name. Empty when it is not set anywhere.
QString OracleRegistryValue(const QString &valueName);
// ORACLE_HOME and TNS_ADMIN of the client installation.
QString OracleHome();
QString TnsAdmin();

// The tnsnames.ora in use: TNS_ADMIN's when that file exists, else the one
// under the Oracle home's network/admin, else under net80/admin; empty when
// there is none.
QString TnsNamesFile(const QString &oracleHome, const QString &tnsAdmin);

// The aliases a tnsnames.ora text defines, in file order (TTnsNamesReader):
// the names before each "=" outside parentheses; "#" comments; a trailing
// ".WORLD" (any case) is not part of the name; "a, b = (...)" defines both
// names. A malformed text gives the aliases that could be read. IFILE
// entries are no aliases; without a file their includes are not followed.
QStringList TnsNamesAliases(const QString &text);

// Replaces the list with the aliases of the tnsnames.ora in use and of the
// files it includes (IFILE, relative to the including file). Without an
// Oracle client (neither ORACLE_HOME nor TNS_ADMIN) or without the file the
// list is left as it is; a file that cannot be read, or that includes
// itself, leaves it as it is, too.
void GetOCIAliases(QStringList &list);
