/*
 * Runs three round trips for each kind's logon option (DB2, Oracle, Postgres and Sqlite): a
 * registry profile, an ini section and command-line parameters. Filled() builds an option from the
 * case's create and fill, then sets the shared password, save-password and unicode settings. Each
 * test saves that option, loads it into a fresh one from the same create, and compares the two
 * through the case's settings function.
 */
#include "app/MyIniFile.h"
#include "app/RegistryStore.h"
#include "db/UserStoreSandbox.h"
#include "db/db2/DB2DBLogonOption.h"
#include "db/oracle/OracleDBLogonOption.h"
#include "db/postgres/PostgresDBLogonOption.h"
#include "db/sqlite/SqliteDBLogonOption.h"
#include "support/QStringPrinter.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

// Every kind's logon option through each of its stores: what it writes
// (names, order, parameter text) and that it reads back what it wrote.
struct TKindCase
{
    // Written as the DBType value of the ini section and used as the test instance name.
    const char *kind;
    // Makes a default option of the kind; it supplies both the option that is saved and the one
    // that loads.
    std::function<std::unique_ptr<TDBLogonOption>()> create;
    // Sets every setting of the kind to a value that is no default.
    std::function<void(TDBLogonOption &)> fill;
    // The kind's settings, for comparing two options.
    std::function<QStringList(const TDBLogonOption &)> settings;
    // The shared keys come first and then the kind's own keys. Postgres, for instance, ends with
    // Server, Port, Database, Username. The registry test reuses this list after adjusting it.
    QStringList iniKeys; // the section as written, in file order
    // The exact GetCmdLineParams text of the filled option: each parameter has a leading space and
    // a double-quoted value, as in ` postgres_port="5433"`.
    QString cmdLine;
};

template <class Option>
std::function<std::unique_ptr<TDBLogonOption>()> Creator()
{
    return [] { return std::make_unique<Option>(); };
}

// The static_cast to Option is sound only for an option made by the same case's create.
template <class Option>
std::function<void(TDBLogonOption &)> Filler(std::function<void(Option &)> fill)
{
    return [fill](TDBLogonOption &option) { fill(static_cast<Option &>(option)); };
}

// Appends the shared Password, so every comparison also checks that the password came back.
template <class Option>
std::function<QStringList(const TDBLogonOption &)> Settings(std::function<QStringList(const Option &)> settings)
{
    return [settings](const TDBLogonOption &option) {
        return settings(static_cast<const Option &>(option)) << option.Password;
    };
}

// The order in which these shared keys open every section.
const QStringList kSharedKeys{"SavePassword", "PasswordEncrypted", "Password", "UseUnicode", "UseSSH", "DBType"};

std::vector<TKindCase> Cases()
{
    return {
        {"DB2", Creator<TDB2DBLogonOption>(), Filler<TDB2DBLogonOption>([](TDB2DBLogonOption &o) {
             // The expected parameters carry the Database value as db2_server="SAMPLE".
             o.Username = "db2inst1";
             o.Database = "SAMPLE";
             o.Protocol = "TCPIP";
             o.Hostname = "db2.example.com";
             o.Port = "50001";
         }),
         Settings<TDB2DBLogonOption>([](const TDB2DBLogonOption &o) {
             return QStringList{o.Username, o.Database, o.Protocol, o.Hostname, o.Port};
         }),
         kSharedKeys + QStringList{"Hostname", "Port", "Username", "Database", "Protocol"},
         R"( db2_username="db2inst1" db2_password="pass word" db2_server="SAMPLE" db2_protocol="TCPIP")"
         R"( db2_hostname="db2.example.com" db2_port="50001" db2_unicode="true")"},
        {"Oracle", Creator<TOracleDBLogonOption>(), Filler<TOracleDBLogonOption>([](TOracleDBLogonOption &o) {
             // Of these settings, only username, database and mode appear among the expected
             // parameters; protocol, server and port have none.
             o.Username = "scott";
             o.Protocol = "OCI Connect";
             o.Server = "ora.example.com";
             o.Port = "1522";
             o.Database = "ORCL";
             o.Mode = "sysdba";
         }),
         Settings<TOracleDBLogonOption>([](const TOracleDBLogonOption &o) {
             return QStringList{o.Username, o.Protocol, o.Server, o.Port, o.Database, o.Mode};
         }),
         kSharedKeys + QStringList{"Username", "Protocol", "Server", "Port", "Database", "Mode"},
         R"( oracle_username="scott" oracle_password="pass word" oracle_database="ORCL" oracle_mode="sysdba")"
         R"( oracle_unicode="true")"},
        {"Postgres", Creator<TPostgresDBLogonOption>(), Filler<TPostgresDBLogonOption>([](TPostgresDBLogonOption &o) {
             o.Server = "pg.example.com";
             o.Port = "5433";
             o.Database = "orders";
             o.Username = "loader";
         }),
         Settings<TPostgresDBLogonOption>([](const TPostgresDBLogonOption &o) {
             return QStringList{o.Server, o.Port, o.Database, o.Username};
         }),
         kSharedKeys + QStringList{"Server", "Port", "Database", "Username"},
         R"( postgres_server="pg.example.com" postgres_port="5433" postgres_database="orders")"
         R"( postgres_username="loader" postgres_password="pass word")"},
        {"Sqlite", Creator<TSqliteDBLogonOption>(), Filler<TSqliteDBLogonOption>([](TSqliteDBLogonOption &o) {
             // The space in the path shows that a quoted parameter keeps it. The expected
             // parameters for this kind hold only the database, with no password or unicode
             // switch.
             o.Database = "/data/orders db.sqlite";
         }),
         Settings<TSqliteDBLogonOption>([](const TSqliteDBLogonOption &o) { return QStringList{o.Database}; }),
         kSharedKeys + QStringList{"Database"}, R"( sqlite_database="/data/orders db.sqlite")"},
    };
}

class LogonOptionKindsTest : public ::testing::TestWithParam<TKindCase>
{
protected:
    void SetUp() override { ASSERT_TRUE(m_sandbox.IsValid()); }

    // Builds a fresh filled option on each call, so a test can change one without affecting
    // another.
    std::unique_ptr<TDBLogonOption> Filled() const
    {
        auto option = GetParam().create();
        GetParam().fill(*option);
        // The space checks quoting in the parameters. With SavePassword set, the tests expect the
        // password to come back after loading.
        option->Password = "pass word";
        option->SavePassword = true;
        // Parameters hand the switch on in lower case; profiles and sections
        // read it back as "True".
        option->UseUnicode = "true";
        return option;
    }

    UserStoreSandbox m_sandbox;
};

TEST_P(LogonOptionKindsTest, RegistryProfileReadsBackEverySetting)
{
    const auto option = Filled();
    option->SaveToRegistry("profile");
    const auto loaded = GetParam().create();
    loaded->LoadFromRegistry("profile");
    EXPECT_EQ(GetParam().settings(*loaded), GetParam().settings(*option));
    EXPECT_EQ(loaded->UseUnicode, "True");

    TRegistry registry;
    // Opens the key that GetProfileKey gives for the profile, with a leading backslash.
    ASSERT_TRUE(registry.OpenKey('\\' + option->GetProfileKey("profile"), false));
    QStringList values = registry.GetValueNames();
    QStringList expected = GetParam().iniKeys;
    // In the registry, SavePassword appears as "Save Password" and DBType is absent. Both lists
    // are sorted because the registry's value order is not the section's order.
    expected.replace(expected.indexOf("SavePassword"), "Save Password");
    expected.removeAll("DBType");
    values.sort(Qt::CaseInsensitive);
    expected.sort(Qt::CaseInsensitive);
    EXPECT_EQ(values, expected);
}

TEST_P(LogonOptionKindsTest, IniSectionHoldsTheKeysInOrderAndReadsBack)
{
    const QString file = m_sandbox.FilePath("logon.ini");
    const auto option = Filled();
    option->SaveToIni(file, "TargetDB");
    // ReadSection gives the keys in file order, so this checks the order as well as the names.
    EXPECT_EQ(TMyIniFile(file).ReadSection("TargetDB"), GetParam().iniKeys);
    EXPECT_EQ(TMyIniFile(file).ReadString("TargetDB", "DBType", QString()), QLatin1String(GetParam().kind));

    const auto loaded = GetParam().create();
    loaded->LoadFromIni(file, "TargetDB");
    EXPECT_EQ(GetParam().settings(*loaded), GetParam().settings(*option));
    EXPECT_EQ(loaded->UseUnicode, "True");
}

TEST_P(LogonOptionKindsTest, ParametersAreWrittenInOrderAndReadBack)
{
    const auto option = Filled();
    EXPECT_EQ(option->GetCmdLineParams(), GetParam().cmdLine);

    QStringList params;
    // Captures name and value from each ` name="value"`. These are rebuilt as "name=value", the
    // form LoadFromParams reads.
    static const QRegularExpression pair(R"re( (\w+)="([^"]*)")re");
    for (const QRegularExpressionMatch &match : pair.globalMatch(option->GetCmdLineParams()))
        params << match.captured(1) + '=' + match.captured(2);
    // Settings that are no parameters (the Oracle protocol) stay as they
    // were; every parameter is read, an empty list clears them.
    const auto loaded = GetParam().create();
    // Filling first shows that the empty list really clears the parameter-backed settings: the
    // output must change.
    GetParam().fill(*loaded);
    loaded->LoadFromParams({});
    EXPECT_NE(loaded->GetCmdLineParams(), GetParam().cmdLine);
    loaded->LoadFromParams(params);
    EXPECT_EQ(loaded->GetCmdLineParams(), GetParam().cmdLine);
}

// Names each instance after its kind, e.g.
// `Kinds/LogonOptionKindsTest.IniSectionHoldsTheKeysInOrderAndReadsBack/Oracle`.
INSTANTIATE_TEST_SUITE_P(Kinds, LogonOptionKindsTest, ::testing::ValuesIn(Cases()),
                         [](const auto &info) { return std::string(info.param.kind); });

} // namespace
