/*
 * Holds the path of an SQLite database file and checks it against the side it is used for before
 * handing it to a TDbConnection. SetSourceSide sets MustExist or MustBeWritable, and
 * AssignToConnection reads those flags, so the side must be set before the connection is assigned.
 * Server, user name and password are blanked on the connection.
 */
#include "db/sqlite/SqliteDBLogonOption.h"

#include "app/AppException.h"
#include "db/LogonFields.h"
#include "db/access/DbConnection.h"

#include <QFileInfo>

using namespace Qt::Literals::StringLiterals;

QString TSqliteDBLogonOption::GetDBType() const
{
    return QStringLiteral("Sqlite");
}

bool TSqliteDBLogonOption::Validate()
{
    if (Database.trimmed().isEmpty()) {
        LastError = QStringLiteral("Please choose/enter the database file.");
        return false;
    }
    return true;
}

const TLogonFields &TSqliteDBLogonOption::LogonFields() const
{
    static const TLogonFields fields{
        {{u"Database"_s, LogonMember(&TSqliteDBLogonOption::Database)}},
        {{u"sqlite_database"_s, u"database"_s, LogonMember(&TSqliteDBLogonOption::Database)}},
    };
    return fields;
}

void TSqliteDBLogonOption::LoadFromParams(const QStringList &params)
{
    TDBLogonOption::LoadFromParams(params);
    Password.clear();
}

void TSqliteDBLogonOption::AssignToConnection(TDbConnection &connection) const
{
    const QString path = Database.trimmed();
    if (path.isEmpty())
        throw AppException(QStringLiteral("No SQLite database file is given."));
    const QFileInfo file(path);
    // With neither flag set, as before any SetSourceSide call, a missing path passes without a
    // check.
    if (MustExist && !file.exists())
        throw AppException(QStringLiteral("The SQLite database file \"%1\" does not exist.").arg(path));
    if (MustExist && !file.isFile())
        throw AppException(QStringLiteral("\"%1\" is not an SQLite database file.").arg(path));
    // No write permission at all counts even for a user the system would let
    // write anyway: the file was made read-only on purpose.
    const bool writable = file.isWritable()
        && (file.permissions() & (QFileDevice::WriteOwner | QFileDevice::WriteGroup | QFileDevice::WriteOther));
    if (MustBeWritable && file.exists() && !writable)
        throw AppException(QStringLiteral("The SQLite database file \"%1\" is read-only.").arg(path));
    // For a missing target, the folder of the absolute path must be writable; "data/new.db" checks
    // the folder "data" under the current directory.
    if (MustBeWritable && !file.exists() && !QFileInfo(file.absolutePath()).isWritable())
        throw AppException(QStringLiteral("The SQLite database file \"%1\" can not be created: the folder is "
                                          "missing or read-only.")
                               .arg(path));
    connection.setServer(QString());
    connection.setDatabase(path);
    connection.setUsername(QString());
    connection.setPassword(QString());
    connection.setSpecificOption(QStringLiteral("UseUnicode"), UseUnicode);
}

void TSqliteDBLogonOption::SetSourceSide(bool isSource)
{
    // Exactly one of the two flags is set after this call.
    MustExist = isSource;
    MustBeWritable = !isSource;
}

QString TSqliteDBLogonOption::GetProfileName(const TDbConnection &) const
{
    // Returned as typed, without the trimming that AssignToConnection applies.
    return Database;
}
