/*
 * Tests for the DB2 logon option, run without a server. Parameter parsing prefers the db2_ names
 * over the generic ones, and the command line it writes parses back to the same fields. Validate
 * names the first empty field, and the description and profile name depend on UseSSH and Protocol.
 * Assigning copies the fields into a connection and the SSH settings into a tunnel, refusing a
 * port that is not an integer. RegisterDB2DBClasses must run before the option can be created from
 * its qualified class name.
 */
#include "app/AppException.h"
#include "app/RttiUtil.h"
#include "db/SSHConnectionOption.h"
#include "db/access/DbConnection.h"
#include "db/db2/DB2DBLogonOption.h"
#include "db/db2/DB2DBClassInit.h"
#include "db/ssh/SSHConnection.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

namespace {

// One parsing case: the gtest name, the parameter list, and the value each field must hold after
// LoadFromParams.
struct TParamCase
{
    const char *name;
    QStringList params;
    const char *username;
    const char *password;
    const char *database;
    const char *protocol;
    const char *hostname;
    const char *port;
    const char *useUnicode;
};

class DB2LoadFromParamsTest : public ::testing::TestWithParam<TParamCase>
{
};

TEST_P(DB2LoadFromParamsTest, PicksTheKindNameFirstThenTheGenericOne)
{
    const TParamCase &c = GetParam();
    TDB2DBLogonOption option;
    // Preset to show that LoadFromParams resets Protocol to "Standard" when no protocol is given,
    // instead of keeping the old value.
    option.Protocol = QStringLiteral("stale");
    option.LoadFromParams(c.params);
    EXPECT_EQ(option.Username, QString::fromUtf8(c.username));
    EXPECT_EQ(option.Password, QString::fromUtf8(c.password));
    EXPECT_EQ(option.Database, QString::fromUtf8(c.database));
    EXPECT_EQ(option.Protocol, QString::fromUtf8(c.protocol));
    EXPECT_EQ(option.Hostname, QString::fromUtf8(c.hostname));
    EXPECT_EQ(option.Port, QString::fromUtf8(c.port));
    EXPECT_EQ(option.UseUnicode, QString::fromUtf8(c.useUnicode));
}

// The server parameter fills Database, and the unicode value comes back lowercased. A prefixed
// value that is empty or only spaces falls back to the generic one. Keys match in any case, values
// are trimmed, the first entry wins, "noequals" is skipped, and only the first '=' splits. The
// generic "unicode=" is not read, so UseUnicode stays "False".
INSTANTIATE_TEST_SUITE_P(
    Cases, DB2LoadFromParamsTest,
    ::testing::Values(
        TParamCase{"KindNamesWin",
                   {"username=generic", "db2_username=db2inst1", "password=gp", "db2_password=dp", "server=GS",
                    "db2_server=SAMPLE", "protocol=Standard", "db2_protocol=TCPIP", "hostname=gh", "db2_hostname=dh",
                    "port=1", "db2_port=50001", "db2_unicode=TRUE"},
                   "db2inst1", "dp", "SAMPLE", "TCPIP", "dh", "50001", "true"},
        TParamCase{"EmptyKindNameFallsBack",
                   {"db2_username=", "username=generic", "db2_server=  ", "server=GS", "port=50000"},
                   "generic", "", "GS", "Standard", "", "50000", "False"},
        TParamCase{"TrimmedCaseInsensitiveFirstWins",
                   {"DB2_USERNAME=  first  ", "db2_username=second", "Server= X =Y ", "noequals", "db2_unicode= False"},
                   "first", "", "X =Y", "Standard", "", "", "false"},
        TParamCase{"PasswordWithEqualsSign", {"db2_password=a=b=c", "unicode=true"}, "", "a=b=c", "", "Standard", "", "",
                   "False"}),
    [](const ::testing::TestParamInfo<TParamCase> &info) { return std::string(info.param.name); });

TEST(DB2DBLogonOptionTest, CmdLineParamsInTheirOrder)
{
    TDB2DBLogonOption option;
    option.Username = QStringLiteral("u");
    option.Password = QStringLiteral("p w");
    option.Database = QStringLiteral("SAMPLE");
    option.Protocol = QStringLiteral("TCPIP");
    option.Hostname = QStringLiteral("h");
    option.Port = QStringLiteral("50000");
    option.UseUnicode = QStringLiteral("True");
    // Each pair starts with a space and is quoted, so the password "p w" stays one value.
    EXPECT_EQ(option.GetCmdLineParams(),
              QStringLiteral(" db2_username=\"u\" db2_password=\"p w\" db2_server=\"SAMPLE\" db2_protocol=\"TCPIP\""
                             " db2_hostname=\"h\" db2_port=\"50000\" db2_unicode=\"True\""));

    // What the parameters say, the command line reads back.
    QStringList params;
    // The regex takes each name="value" pair back out of the command line, quotes removed, as
    // LoadFromParams entries.
    QRegularExpressionMatchIterator it =
        QRegularExpression(QStringLiteral(" (\\w+)=\"([^\"]*)\"")).globalMatch(option.GetCmdLineParams());
    while (it.hasNext()) {
        const QRegularExpressionMatch match = it.next();
        params << match.captured(1) + QLatin1Char('=') + match.captured(2);
    }
    ASSERT_EQ(params.size(), 7);
    TDB2DBLogonOption reread;
    reread.LoadFromParams(params);
    EXPECT_EQ(reread.Username, option.Username);
    EXPECT_EQ(reread.Password, option.Password);
    EXPECT_EQ(reread.Database, option.Database);
    EXPECT_EQ(reread.Protocol, option.Protocol);
    EXPECT_EQ(reread.Hostname, option.Hostname);
    EXPECT_EQ(reread.Port, option.Port);
    // "True" comes back as "true", since parsing lowercases the unicode value.
    EXPECT_EQ(reread.UseUnicode, QStringLiteral("true"));
}

// Validate checks Username, Password and Database in that order and reports only the first empty
// one; the Database message speaks of Server, the name it is given as a parameter.
TEST(DB2DBLogonOptionTest, ValidateNamesTheFirstMissingField)
{
    const struct
    {
        const char *username;
        const char *password;
        const char *database;
        const char *message;
    } cases[] = {{"", "p", "D", "Please enter Username."},
                 {"u", "", "D", "Please enter Password."},
                 {"u", "p", "", "Please choose/enter Server."},
                 {"", "", "", "Please enter Username."},
                 {"u", "p", "D", ""}};
    for (const auto &c : cases) {
        TDB2DBLogonOption option;
        option.Username = QString::fromLatin1(c.username);
        option.Password = QString::fromLatin1(c.password);
        option.Database = QString::fromLatin1(c.database);
        option.LastError = QStringLiteral("before");
        const bool valid = option.Validate();
        // An empty message marks the one case that must pass; only a failure replaces LastError,
        // so success keeps "before".
        EXPECT_EQ(valid, *c.message == 0) << c.message;
        EXPECT_EQ(option.LastError, valid ? QStringLiteral("before") : QString::fromLatin1(c.message));
    }
}

TEST(DB2DBLogonOptionTest, DescriptionAndProfileName)
{
    TDB2DBLogonOption option;
    option.UseUnicode = QStringLiteral("True");
    // UseSSH is shown as 0 when off and -1 when on.
    EXPECT_EQ(option.GetDescription(), QStringLiteral("DBType: DB2, UseSSH: 0, UseUnicode: True"));
    option.UseSSH = true;
    EXPECT_EQ(option.GetDescription(), QStringLiteral("DBType: DB2, UseSSH: -1, UseUnicode: True"));

    option.Username = QStringLiteral("CORP\\alice");
    option.Hostname = QStringLiteral("db2host");
    option.Port = QStringLiteral("50000");
    option.Database = QStringLiteral("SAMPLE");
    TDbConnection connection; // not consulted
    connection.setUsername(QStringLiteral("other"));
    option.Protocol = QStringLiteral("TCPIP");
    // With TCPIP the profile name is user@host:port:database; with Standard it is user@database.
    // The connection's own username never appears.
    EXPECT_EQ(option.GetProfileName(connection), QStringLiteral("CORP\\alice@db2host:50000:SAMPLE"));
    option.Protocol = QStringLiteral("Standard");
    EXPECT_EQ(option.GetProfileName(connection), QStringLiteral("CORP\\alice@SAMPLE"));
}

TEST(DB2DBLogonOptionTest, AssignsTheConnectionAndTheTunnel)
{
    TDB2DBLogonOption option;
    option.Username = QStringLiteral("u");
    option.Password = QStringLiteral("p");
    option.Database = QStringLiteral("SAMPLE");
    option.Hostname = QStringLiteral("db2host");
    // The spaces around the port are trimmed before it is read as the integer 50001.
    option.Port = QStringLiteral(" 50001 ");
    option.UseUnicode = QStringLiteral("True");
    option.SSHOption->SSHHost = QStringLiteral("gate");
    option.SSHOption->SSHPort = 2222;
    option.SSHOption->SSHUserName = QStringLiteral("tunnel");
    option.SSHOption->SSHPassword = QStringLiteral("sshpw");
    TDbConnection connection;
    TSSHConnection tunnel;

    option.AssignToConnectionAndTunnel(connection, tunnel);

    EXPECT_EQ(connection.server(), QStringLiteral("db2host"));
    EXPECT_EQ(connection.port(), 50001);
    EXPECT_EQ(connection.database(), QStringLiteral("SAMPLE"));
    EXPECT_EQ(connection.username(), QStringLiteral("u"));
    EXPECT_EQ(connection.password(), QStringLiteral("p"));
    EXPECT_EQ(connection.specificOption(QStringLiteral("UseUnicode")), QStringLiteral("True"));
    EXPECT_EQ(tunnel.Host, QStringLiteral("gate"));
    EXPECT_EQ(tunnel.Port, 2222);
    EXPECT_EQ(tunnel.UserName, QStringLiteral("tunnel"));
    EXPECT_EQ(tunnel.Password, QStringLiteral("sshpw"));
    // The SSH settings are copied into the tunnel, but assigning does not open it.
    EXPECT_FALSE(tunnel.IsOpen());
}

TEST(DB2DBLogonOptionTest, PortThatIsNoNumberIsRefused)
{
    for (const char *port : {"", "abc", "50000x"}) {
        TDB2DBLogonOption option;
        option.Port = QString::fromLatin1(port);
        TDbConnection connection;
        try {
            option.AssignToConnection(connection);
            ADD_FAILURE() << "accepted port '" << port << "'";
        } catch (const AppException &e) {
            // An empty port, letters, and trailing letters each throw, and the message quotes the
            // port exactly as given.
            EXPECT_EQ(e.message(), QStringLiteral("'%1' is not a valid integer value").arg(QLatin1String(port)));
        }
    }
}

TEST(DB2DBLogonOptionTest, CreatableByItsQualifiedName)
{
    // The classes must be registered before CreateAs can find the option by its qualified name;
    // the created option comes with an SSH option object.
    RegisterDB2DBClasses();
    const std::unique_ptr<TDBLogonOption> option =
        TRttiUtil::CreateAs<TDBLogonOption>(QStringLiteral("UDB2DBLogonOption.TDB2DBLogonOption"));
    ASSERT_TRUE(option);
    EXPECT_EQ(option->GetDBType(), QStringLiteral("DB2"));
    EXPECT_TRUE(option->SSHOption);
}

} // namespace
