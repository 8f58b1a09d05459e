/*
 * Holds DB2 logon settings and checks that user, password and database are filled in. A static
 * table maps the settings to profile keys and parameters, and AssignToConnection copies them onto
 * a connection. Profile names depend on Protocol: "Standard" uses the database alias alone.
 */
#include "db/db2/DB2DBLogonOption.h"

#include "app/AppException.h"
#include "db/LogonFields.h"
#include "db/access/DbConnection.h"

using namespace Qt::Literals::StringLiterals;

QString TDB2DBLogonOption::GetDBType() const
{
    return QStringLiteral("DB2");
}

bool TDB2DBLogonOption::Validate()
{
    // Fields are checked in order, and the first empty one sets the message. Hostname and Port are
    // not checked: an empty Port passes here and raises later in AssignToConnection.
    if (Username.isEmpty())
        LastError = QStringLiteral("Please enter Username.");
    else if (Password.isEmpty())
        LastError = QStringLiteral("Please enter Password.");
    else if (Database.isEmpty())
        LastError = QStringLiteral("Please choose/enter Server.");
    else
        return true;
    return false;
}

const TLogonFields &TDB2DBLogonOption::LogonFields() const
{
    // The table is built once and shared by every instance. The first list pairs profile keys with
    // members; the second pairs parameter names with fallback names. Password and UseUnicode are
    // bound as base-class members directly.
    static const TLogonFields fields{
        {
            {u"Hostname"_s, LogonMember(&TDB2DBLogonOption::Hostname)},
            {u"Port"_s, LogonMember(&TDB2DBLogonOption::Port), u"50000"_s},
            {u"Username"_s, LogonMember(&TDB2DBLogonOption::Username)},
            {.Key = u"Database"_s, .Member = LogonMember(&TDB2DBLogonOption::Database), .OlderRegistryKey = u"Server"_s},
            {u"Protocol"_s, LogonMember(&TDB2DBLogonOption::Protocol)},
        },
        {
            {u"db2_username"_s, u"username"_s, LogonMember(&TDB2DBLogonOption::Username)},
            {u"db2_password"_s, u"password"_s, &TDBLogonOption::Password},
            {u"db2_server"_s, u"server"_s, LogonMember(&TDB2DBLogonOption::Database)},
            {.Name = u"db2_protocol"_s, .Fallback = u"protocol"_s, .Member = LogonMember(&TDB2DBLogonOption::Protocol),
             .WhenEmpty = u"Standard"_s},
            {u"db2_hostname"_s, u"hostname"_s, LogonMember(&TDB2DBLogonOption::Hostname)},
            {u"db2_port"_s, u"port"_s, LogonMember(&TDB2DBLogonOption::Port)},
            {.Name = u"db2_unicode"_s, .Member = &TDBLogonOption::UseUnicode, .LowerCaseName = true,
             .WhenEmpty = u"False"_s},
        },
    };
    return fields;
}

void TDB2DBLogonOption::AssignToConnection(TDbConnection &connection) const
{
    bool isNumber = false;
    // The text is trimmed before parsing: " 50000 " gives 50000, while "" or "5a" raises, quoting
    // the untrimmed text.
    const int port = Port.trimmed().toInt(&isNumber);
    if (!isNumber)
        throw AppException(QStringLiteral("'%1' is not a valid integer value").arg(Port));
    // A bad port raises before this line, so nothing on the connection is set in that case.
    connection.setServer(Hostname);
    connection.setPort(port);
    connection.setDatabase(Database);
    connection.setUsername(Username);
    connection.setPassword(Password);
    connection.setSpecificOption(QStringLiteral("UseUnicode"), UseUnicode);
}

QString TDB2DBLogonOption::GetProfileName(const TDbConnection &) const
{
    // The comparison is exact and case-sensitive; any other protocol, empty included, takes the
    // long form. For example, "u", "h", "50000", "db" give "u@h:50000:db".
    if (Protocol == QLatin1String("Standard"))
        return Username + QLatin1Char('@') + Database;
    return Username + QLatin1Char('@') + Hostname + QLatin1Char(':') + Port + QLatin1Char(':') + Database;
}
