/*
 * Holds and checks Oracle logon settings and turns them into connection settings. GetDatabaseSpec
 * builds the server spec used both when the database parameter is written and by
 * AssignToConnection. LogonFields maps members to profile keys and command-line parameters.
 * AssignToConnection copies the credentials and sets provider-specific options, with ConnectMode
 * translating Mode.
 */
#include "db/oracle/OracleDBLogonOption.h"

#include "db/LogonFields.h"
#include "db/access/DbConnection.h"

using namespace Qt::Literals::StringLiterals;

QString TOracleDBLogonOption::GetDBType() const
{
    return QStringLiteral("Oracle");
}

bool TOracleDBLogonOption::Validate()
{
    // Checks username, password and database in that order. Only the first missing value sets
    // LastError, and success leaves LastError as it was.
    if (Username.isEmpty())
        LastError = QStringLiteral("Please enter Username.");
    else if (Password.isEmpty())
        LastError = QStringLiteral("Please enter Password.");
    else if (Database.isEmpty())
        LastError = QStringLiteral("Please choose/enter Database.");
    else
        return true;
    return false;
}

QString TOracleDBLogonOption::GetDatabaseSpec() const
{
    // Command-line parameters carry neither protocol nor host: their database
    // is an alias or already a whole host:port:SID spec, never ":" + ":" + it.
    if (Protocol == QLatin1String("OCI Connect") || Server.trimmed().isEmpty())
        return Database;
    // Server "db1", Port "1521" and Database "ORCL" give "db1:1521:ORCL"; an empty Port still
    // yields "db1::ORCL".
    return Server + QLatin1Char(':') + Port + QLatin1Char(':') + Database;
}

const TLogonFields &TOracleDBLogonOption::LogonFields() const
{
    // The table is built once on the first call and shared by every instance. The Written lambda
    // casts back to TOracleDBLogonOption, so these fields fit only options of that type.
    static const TLogonFields fields{
        {
            {u"Username"_s, LogonMember(&TOracleDBLogonOption::Username)},
            {u"Protocol"_s, LogonMember(&TOracleDBLogonOption::Protocol)},
            {u"Server"_s, LogonMember(&TOracleDBLogonOption::Server)},
            {u"Port"_s, LogonMember(&TOracleDBLogonOption::Port), u"1521"_s},
            {u"Database"_s, LogonMember(&TOracleDBLogonOption::Database)},
            {u"Mode"_s, LogonMember(&TOracleDBLogonOption::Mode)},
        },
        {
            {u"oracle_username"_s, u"username"_s, LogonMember(&TOracleDBLogonOption::Username)},
            {u"oracle_password"_s, u"password"_s, &TDBLogonOption::Password},
            {.Name = u"oracle_database"_s, .Fallback = u"database"_s,
             .Member = LogonMember(&TOracleDBLogonOption::Database),
             .Written = [](const TDBLogonOption &option) {
                 return static_cast<const TOracleDBLogonOption &>(option).GetDatabaseSpec();
             }},
            {.Name = u"oracle_mode"_s, .Fallback = u"mode"_s, .Member = LogonMember(&TOracleDBLogonOption::Mode),
             .LowerCaseName = true},
            {.Name = u"oracle_unicode"_s, .Fallback = u"unicode"_s, .Member = &TDBLogonOption::UseUnicode,
             .LowerCaseName = true, .WhenEmpty = u"False"_s},
        },
    };
    return fields;
}

void TOracleDBLogonOption::AssignToConnection(TDbConnection &connection) const
{
    connection.setUsername(Username);
    connection.setPassword(Password);
    // A database given on the command line may already be host:port:SID.
    connection.setServer(Database.count(QLatin1Char(':')) < 2 ? GetDatabaseSpec() : Database);
    // The test runs on the server value actually set, so both a built and a given host:port:SID
    // spec turn Direct on. A plain alias leaves the option untouched.
    if (connection.server().count(QLatin1Char(':')) > 1)
        connection.setSpecificOption(QStringLiteral("Direct"), QStringLiteral("True"));
    connection.setSpecificOption(QStringLiteral("UseUnicode"), UseUnicode);
    // CharLength is "0" when UseUnicode reads "true" in any case, and "1" otherwise, including
    // when UseUnicode is empty.
    connection.setSpecificOption(QStringLiteral("CharLength"),
                                 UseUnicode.toLower() == QLatin1String("true") ? QStringLiteral("0")
                                                                               : QStringLiteral("1"));
    connection.setSpecificOption(QStringLiteral("ConnectMode"), ConnectMode());
}

QString TOracleDBLogonOption::ConnectMode() const
{
    // The match ignores case, so "SYSDBA" and "sysdba" both give cmSysDBA; empty or unknown text
    // gives cmNormal.
    const QString mode = Mode.toLower();
    if (mode == QLatin1String("sysdba"))
        return QStringLiteral("cmSysDBA");
    if (mode == QLatin1String("sysoper"))
        return QStringLiteral("cmSysOper");
    return QStringLiteral("cmNormal");
}
