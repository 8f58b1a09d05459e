/*
 * Holds PostgreSQL logon values, checks them, maps them to profile keys and parameters, and copies
 * them onto a TDbConnection. AssignToConnection and GetProfileName both turn a blank Port into
 * DefaultPort through OrDefaultPort, so the two always agree on the port.
 */
#include "db/postgres/PostgresDBLogonOption.h"

#include "app/AppException.h"
#include "db/LogonFields.h"
#include "db/access/DbConnection.h"

using namespace Qt::Literals::StringLiterals;

namespace {

// Trims before testing, so " 6543 " yields "6543" and "  " yields "5432".
QString OrDefaultPort(const QString &port)
{
    return port.trimmed().isEmpty() ? TPostgresDBLogonOption::DefaultPort() : port.trimmed();
}

} // namespace

QString TPostgresDBLogonOption::GetDBType() const
{
    return QStringLiteral("Postgres");
}

bool TPostgresDBLogonOption::Validate()
{
    // Checks run in this order and only the first missing value is reported; Server and Database
    // are trimmed for the test, Username is not.
    if (Server.trimmed().isEmpty())
        LastError = QStringLiteral("Please enter Server.");
    else if (Database.trimmed().isEmpty())
        LastError = QStringLiteral("Please enter Database.");
    else if (Username.isEmpty())
        LastError = QStringLiteral("Please enter Username.");
    else
        return true;
    return false;
}

const TLogonFields &TPostgresDBLogonOption::LogonFields() const
{
    // Built once as a function-local static and shared by every instance. The first list names
    // profile and ini keys; the second names command parameters with their fallbacks, and only the
    // second carries the password.
    static const TLogonFields fields{
        {
            {u"Server"_s, LogonMember(&TPostgresDBLogonOption::Server)},
            {.Key = u"Port"_s, .Member = LogonMember(&TPostgresDBLogonOption::Port), .IniDefault = DefaultPort(),
             .BlankIsDefault = true},
            {u"Database"_s, LogonMember(&TPostgresDBLogonOption::Database)},
            {u"Username"_s, LogonMember(&TPostgresDBLogonOption::Username)},
        },
        {
            {u"postgres_server"_s, u"server"_s, LogonMember(&TPostgresDBLogonOption::Server)},
            {.Name = u"postgres_port"_s, .Fallback = u"port"_s, .Member = LogonMember(&TPostgresDBLogonOption::Port),
             .WhenEmpty = DefaultPort()},
            {u"postgres_database"_s, u"database"_s, LogonMember(&TPostgresDBLogonOption::Database)},
            {u"postgres_username"_s, u"username"_s, LogonMember(&TPostgresDBLogonOption::Username)},
            {u"postgres_password"_s, u"password"_s, &TDBLogonOption::Password},
        },
    };
    return fields;
}

void TPostgresDBLogonOption::AssignToConnection(TDbConnection &connection) const
{
    bool isNumber = false;
    // "abc" fails toInt, and "0" or "70000" fail the range test; the message quotes Port as typed.
    const int port = OrDefaultPort(Port).toInt(&isNumber);
    if (!isNumber || port < 1 || port > 65535)
        throw AppException(QStringLiteral("'%1' is not a valid port number").arg(Port));
    connection.setServer(Server.trimmed());
    connection.setPort(port);
    connection.setDatabase(Database.trimmed());
    connection.setUsername(Username);
    connection.setPassword(Password);
    connection.setSpecificOption(QStringLiteral("UseUnicode"), UseUnicode);
}

QString TPostgresDBLogonOption::GetProfileName(const TDbConnection &) const
{
    // Username "app", Server "db1", blank Port and Database "sales" give "app@db1:5432:sales".
    return Username + QLatin1Char('@') + Server + QLatin1Char(':') + OrDefaultPort(Port) + QLatin1Char(':') + Database;
}
