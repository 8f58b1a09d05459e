/*
 * Checks the Oracle logon option: reading name=value parameters, writing them back with a database
 * spec, validating required fields, mapping its fields onto a TDbConnection and naming a profile.
 * Parameters with the "oracle_" prefix win over the generic names, and an empty prefixed value
 * falls back to the generic one. Fields the parameters do not carry keep their earlier values.
 * AssignToConnection writes the server, the credentials and specific options, but leaves the
 * connection's port and database alone.
 */
#include "app/RttiUtil.h"
#include "db/ConnectionDisplayText.h"
#include "db/access/DbConnection.h"
#include "db/oracle/OracleDBLogonOption.h"
#include "db/oracle/OracleDBClassInit.h"

#include <gtest/gtest.h>

namespace {

TEST(OracleDBLogonOptionTest, LoadFromParams)
{
    // In KindNamesWin the prefixed values win and come out lower case: SYSDBA becomes "sysdba" and
    // TRUE becomes "true". The generic values in GenericNamesKeepTheirCase stay as given.
    // EmptyKindValuesFallBack takes the generic mode trimmed to "SysDba". UseUnicode becomes
    // "False" whenever no usable value is given.
    const struct
    {
        const char *name;
        QStringList params;
        const char *username;
        const char *password;
        const char *database;
        const char *mode;
        const char *useUnicode;
    } cases[] = {
        {"KindNamesWin",
         {"username=g", "oracle_username=scott", "password=gp", "oracle_password=tiger", "database=GD",
          "oracle_database=ORCL", "mode=Normal", "oracle_mode=SYSDBA", "unicode=False", "oracle_unicode=TRUE"},
         "scott", "tiger", "ORCL", "sysdba", "true"},
        {"GenericNamesKeepTheirCase",
         {"username=g", "database=dbhost:1521:ORCL", "mode=SYSOPER", "unicode=True"},
         "g", "", "dbhost:1521:ORCL", "SYSOPER", "True"},
        {"NothingGiven", {}, "", "", "", "", "False"},
        {"EmptyKindValuesFallBack", {"oracle_mode=", "mode= SysDba ", "oracle_unicode=", "unicode="}, "", "", "",
         "SysDba", "False"},
    };
    for (const auto &c : cases) {
        TOracleDBLogonOption option;
        // Protocol, Server and Port are set beforehand so that the last three checks of each case
        // show LoadFromParams leaves them untouched.
        option.Protocol = QStringLiteral("TCP/IP Connect");
        option.Server = QStringLiteral("kept");
        option.Port = QStringLiteral("1522");
        option.LoadFromParams(c.params);
        EXPECT_EQ(option.Username, QString::fromLatin1(c.username)) << c.name;
        EXPECT_EQ(option.Password, QString::fromLatin1(c.password)) << c.name;
        EXPECT_EQ(option.Database, QString::fromLatin1(c.database)) << c.name;
        EXPECT_EQ(option.Mode, QString::fromLatin1(c.mode)) << c.name;
        EXPECT_EQ(option.UseUnicode, QString::fromLatin1(c.useUnicode)) << c.name;
        EXPECT_EQ(option.Protocol, QStringLiteral("TCP/IP Connect")) << c.name;
        EXPECT_EQ(option.Server, QStringLiteral("kept")) << c.name;
        EXPECT_EQ(option.Port, QStringLiteral("1522")) << c.name;
    }
}

TEST(OracleDBLogonOptionTest, CmdLineParamsCarryTheDatabaseSpec)
{
    TOracleDBLogonOption option;
    option.Username = QStringLiteral("scott");
    option.Password = QStringLiteral("tiger");
    option.Server = QStringLiteral("orahost");
    option.Port = QStringLiteral("1521");
    option.Database = QStringLiteral("ORCL");
    option.Mode = QStringLiteral("Normal");
    option.UseUnicode = QStringLiteral("False");

    option.Protocol = QStringLiteral("TCP/IP Connect");
    // Each value is quoted under its oracle_ name with a leading space. With TCP/IP Connect the
    // database spec joins server, port and database with colons.
    EXPECT_EQ(option.GetCmdLineParams(),
              QStringLiteral(" oracle_username=\"scott\" oracle_password=\"tiger\" oracle_database=\"orahost:1521:ORCL\""
                             " oracle_mode=\"Normal\" oracle_unicode=\"False\""));
    // With OCI Connect the spec is just the database, with no server or port.
    option.Protocol = QStringLiteral("OCI Connect");
    EXPECT_EQ(option.GetDatabaseSpec(), QStringLiteral("ORCL"));
    EXPECT_TRUE(option.GetCmdLineParams().contains(QStringLiteral(" oracle_database=\"ORCL\" ")));
    EXPECT_EQ(option.GetDescription(), QStringLiteral("DBType: Oracle, UseSSH: 0, UseUnicode: False"));
}

TEST(OracleDBLogonOptionTest, ValidateNamesTheFirstMissingField)
{
    TOracleDBLogonOption option;
    // Validate checks Username, then Password, then Database, and stops at the first empty one
    // with its prompt in LastError. Each step fills one field to reach the next check.
    EXPECT_FALSE(option.Validate());
    EXPECT_EQ(option.LastError, QStringLiteral("Please enter Username."));
    option.Username = QStringLiteral("scott");
    EXPECT_FALSE(option.Validate());
    EXPECT_EQ(option.LastError, QStringLiteral("Please enter Password."));
    option.Password = QStringLiteral("tiger");
    EXPECT_FALSE(option.Validate());
    EXPECT_EQ(option.LastError, QStringLiteral("Please choose/enter Database."));
    option.Database = QStringLiteral("ORCL");
    EXPECT_TRUE(option.Validate());
}

TEST(OracleDBLogonOptionTest, ConnectionMapping)
{
    // "direct" is the expected value of the "Direct" specific option, seeded as "unset".
    // optionServer is the option's Server, "orahost" unless a case overrides it.
    const struct
    {
        const char *name;
        const char *protocol;
        const char *database;
        const char *server;
        const char *direct; // "" : left as it was ("unset")
        const char *optionServer = "orahost";
    } cases[] = {
        {"TcpIp", "TCP/IP Connect", "ORCL", "orahost:1521:ORCL", "True"},
        {"Oci", "OCI Connect", "ORCL_ALIAS", "ORCL_ALIAS", "unset"},
        {"FullSpecFromCommandLine", "", "cmdhost:1600:XE", "cmdhost:1600:XE", "True"},
        {"OneColonIsNoSpec", "OCI Connect", "a:b", "a:b", "unset"},
        // Parameters set no protocol, server or port: an alias stays an alias.
        {"AliasFromCommandLine", "", "ORCL_ALIAS", "ORCL_ALIAS", "unset", ""},
        {"TcpIpWithoutServer", "TCP/IP Connect", "ORCL", "ORCL", "unset", " "},
    };
    // With TCP/IP Connect and a server, the connection server becomes "orahost:1521:ORCL" and
    // Direct becomes "True". A database already in host:port:name form is used as the server and
    // sets Direct even with no protocol, but "a:b" with a single colon stays an alias. A blank
    // server (" ") leaves just the database.
    for (const auto &c : cases) {
        TOracleDBLogonOption option;
        option.Username = QStringLiteral("scott");
        option.Password = QStringLiteral("tiger");
        option.Protocol = QString::fromLatin1(c.protocol);
        option.Server = QString::fromLatin1(c.optionServer);
        option.Port = QStringLiteral("1521");
        option.Database = QString::fromLatin1(c.database);
        TDbConnection connection;
        // The seeded Direct, port 7 and database "untouched" show which properties
        // AssignToConnection writes. Port and database stay unchanged in every case, and the port
        // appears only inside the server string.
        connection.setSpecificOption(QStringLiteral("Direct"), QStringLiteral("unset"));
        connection.setPort(7);
        connection.setDatabase(QStringLiteral("untouched"));

        option.AssignToConnection(connection);

        EXPECT_EQ(connection.server(), QString::fromLatin1(c.server)) << c.name;
        EXPECT_EQ(connection.specificOption(QStringLiteral("Direct")), QString::fromLatin1(c.direct)) << c.name;
        EXPECT_EQ(connection.username(), QStringLiteral("scott")) << c.name;
        EXPECT_EQ(connection.password(), QStringLiteral("tiger")) << c.name;
        EXPECT_EQ(connection.port(), 7) << c.name;
        EXPECT_EQ(connection.database(), QStringLiteral("untouched")) << c.name;
    }
}

TEST(OracleDBLogonOptionTest, ModeAndUnicodeOptions)
{
    const struct
    {
        const char *mode;
        // Mode is compared without regard to case: SYSDBA or sysdba give cmSysDBA, and SysOper
        // gives cmSysOper. Anything else, empty included, gives cmNormal.
        const char *connectMode;
    } modes[] = {{"Normal", "cmNormal"}, {"", "cmNormal"}, {"whatever", "cmNormal"},
                 {"SYSDBA", "cmSysDBA"}, {"sysdba", "cmSysDBA"}, {"SysOper", "cmSysOper"}};
    for (const auto &m : modes) {
        TOracleDBLogonOption option;
        option.Mode = QString::fromLatin1(m.mode);
        TDbConnection connection;
        option.AssignToConnection(connection);
        EXPECT_EQ(connection.specificOption(QStringLiteral("ConnectMode")), QString::fromLatin1(m.connectMode)) << m.mode;
    }
    const struct
    {
        const char *useUnicode;
        // UseUnicode is copied unchanged. CharLength is "0" only for True in any case; "False",
        // empty and "1" all give "1".
        const char *charLength;
    } unicode[] = {{"True", "0"}, {"true", "0"}, {"False", "1"}, {"", "1"}, {"1", "1"}};
    for (const auto &u : unicode) {
        TOracleDBLogonOption option;
        option.UseUnicode = QString::fromLatin1(u.useUnicode);
        TDbConnection connection;
        option.AssignToConnection(connection);
        EXPECT_EQ(connection.specificOption(QStringLiteral("UseUnicode")), QString::fromLatin1(u.useUnicode));
        EXPECT_EQ(connection.specificOption(QStringLiteral("CharLength")), QString::fromLatin1(u.charLength)) << u.useUnicode;
    }
}

TEST(OracleDBLogonOptionTest, ProfileNameIsTheConnectionDisplayText)
{
    const struct
    {
        const char *username;
        const char *server;
        int port;
        const char *database;
        const char *text;
    } cases[] = {{"scott", "orahost:1521:ORCL", 0, "", "scott@orahost:1521:ORCL"},
                 {"scott", "srv", 0, "", "scott@srv"},
                 {"u", "srv", 1521, "DB", "u@srv:1521:DB"},
                 {"", "", 1521, "", "1521"},
                 {"", "", 0, "", ""}};
    // Username is joined with "@" only when it is non-empty. So a connection with only port 1521
    // reads "1521", and an empty one reads "". The profile name must equal the display text in
    // every case.
    for (const auto &c : cases) {
        TDbConnection connection;
        connection.setUsername(QString::fromLatin1(c.username));
        connection.setServer(QString::fromLatin1(c.server));
        connection.setPort(c.port);
        connection.setDatabase(QString::fromLatin1(c.database));
        EXPECT_EQ(ConnectionDisplayText(connection), QString::fromLatin1(c.text));
        EXPECT_EQ(TOracleDBLogonOption().GetProfileName(connection), QString::fromLatin1(c.text));
    }
}

TEST(OracleDBLogonOptionTest, CreatableByItsQualifiedName)
{
    // Registration makes the option findable under its qualified name, and CreateAs casts it to
    // TDBLogonOption. The ASSERT stops the test before a null result is dereferenced.
    RegisterOracleDBClasses();
    const std::unique_ptr<TDBLogonOption> option =
        TRttiUtil::CreateAs<TDBLogonOption>(QStringLiteral("UOracleDBLogonOption.TOracleDBLogonOption"));
    ASSERT_TRUE(option);
    EXPECT_EQ(option->GetDBType(), QStringLiteral("Oracle"));
}

} // namespace
