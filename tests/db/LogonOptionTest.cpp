/*
 * Tests the DB2 and Oracle logon options as they store connection profiles in a sandboxed registry
 * store and logon sections in ini files, then read them back. A parameterised test checks the
 * registry values for all four combinations of password saving and SSH use. Other tests cover
 * profile-name coding, the last profile per role, defaults for missing ini keys, and profiles
 * stored without an encryption flag or with a Server value. Damaged stored passwords or SSH ports
 * must raise an AppException with a fixed message and leave the stored values untouched. In the
 * registry a password is kept only when saving is asked for; in ini sections it is always kept.
 */
#include "app/AppException.h"
#include "app/CryptUtil.h"
#include "app/MyIniFile.h"
#include "app/RegistryStore.h"
#include "db/SSHConnectionOption.h"
#include "db/UserStoreSandbox.h"
#include "db/db2/DB2DBLogonOption.h"
#include "db/oracle/OracleDBLogonOption.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// The DB2 list key as GetListKey returns it, with no leading backslash. Tests add one when they
// open keys with TRegistry directly.
const QString kDB2List = QStringLiteral("Software\\Tarnwell\\DB2List");

class LogonOptionTest : public ::testing::Test
{
protected:
    // All registry and file writes go to the sandbox, so a failed ASSERT here keeps the tests from
    // running without it.
    void SetUp() override { ASSERT_TRUE(m_sandbox.IsValid()); }

    // A filled DB2 option; SSH and password saving as given.
    static std::unique_ptr<TDB2DBLogonOption> Filled(bool savePassword, bool useSSH)
    {
        // The SSH fields are filled even when useSSH is false. This shows that the UseSSH flag,
        // not empty fields, decides whether SSH values are stored.
        auto filled = std::make_unique<TDB2DBLogonOption>();
        TDB2DBLogonOption &option = *filled;
        option.Username = QStringLiteral("db2inst1");
        option.Password = QStringLiteral("s3cret pass");
        option.SavePassword = savePassword;
        option.Database = QStringLiteral("SAMPLE");
        option.Protocol = QStringLiteral("TCPIP");
        option.Hostname = QStringLiteral("db2.example.com");
        option.Port = QStringLiteral("50001");
        option.UseUnicode = QStringLiteral("True");
        option.UseSSH = useSSH;
        option.SSHOption->SSHHost = QStringLiteral("gate.example.com");
        option.SSHOption->SSHPort = 2222;
        option.SSHOption->SSHUserName = QStringLiteral("tunnel");
        // SSH password saving follows the same flag as the logon password.
        option.SSHOption->SSHSavePassword = savePassword;
        option.SSHOption->SSHPassword = QStringLiteral("ssh pass");
        return filled;
    }

    // The open profile key, for looking at what was stored.
    static bool OpenProfile(TRegistry &registry, const QString &profileKeyName)
    {
        // Opened without creating it, so a profile that was never saved gives false instead of an
        // empty new key.
        return registry.OpenKey(QLatin1Char('\\') + kDB2List + QLatin1Char('\\') + profileKeyName, false);
    }

    UserStoreSandbox m_sandbox;
};

TEST_F(LogonOptionTest, ListKeysFollowTheKindName)
{
    EXPECT_EQ(TDB2DBLogonOption().GetListKey(), kDB2List);
    EXPECT_EQ(TOracleDBLogonOption().GetListKey(), QStringLiteral("Software\\Tarnwell\\OracleList"));
    // A backslash in a profile name becomes "//" in the key name, since a backslash would split
    // the key into levels.
    EXPECT_EQ(TDB2DBLogonOption().GetProfileKey(QStringLiteral("CORP\\me@db")),
              kDB2List + QStringLiteral("\\CORP//me@db"));
}

struct TSaveCase
{
    bool savePassword;
    bool useSSH;
};

class LogonOptionRegistryLayoutTest : public LogonOptionTest, public ::testing::WithParamInterface<TSaveCase>
{
};

TEST_P(LogonOptionRegistryLayoutTest, StoresTheProfileValuesAndReadsThemBack)
{
    const TSaveCase c = GetParam();
    Filled(c.savePassword, c.useSSH)->SaveToRegistry(QStringLiteral("p"));

    TRegistry registry;
    ASSERT_TRUE(OpenProfile(registry, QStringLiteral("p")));
    // The stored name is "Save Password" with a space; the test asserts that no "SavePassword"
    // value is written.
    EXPECT_EQ(registry.ReadBool(QStringLiteral("Save Password")), c.savePassword);
    EXPECT_FALSE(registry.ValueExists(QStringLiteral("SavePassword")));
    EXPECT_TRUE(registry.ReadBool(QStringLiteral("PasswordEncrypted")));
    const QString storedPassword = registry.ReadString(QStringLiteral("Password"));
    // When saving, the stored text decrypts to the password. Otherwise an empty string is stored,
    // while PasswordEncrypted is still true.
    if (c.savePassword)
        EXPECT_EQ(CryptUtil::DecryptPassword(storedPassword), QStringLiteral("s3cret pass"));
    else
        EXPECT_EQ(storedPassword, QString());
    // The string "True" is stored as a boolean.
    EXPECT_TRUE(registry.ReadBool(QStringLiteral("UseUnicode")));
    EXPECT_EQ(registry.ReadBool(QStringLiteral("UseSSH")), c.useSSH);
    EXPECT_EQ(registry.ReadString(QStringLiteral("Hostname")), QStringLiteral("db2.example.com"));
    EXPECT_EQ(registry.ReadString(QStringLiteral("Port")), QStringLiteral("50001"));
    EXPECT_EQ(registry.ReadString(QStringLiteral("Username")), QStringLiteral("db2inst1"));
    EXPECT_EQ(registry.ReadString(QStringLiteral("Database")), QStringLiteral("SAMPLE"));
    EXPECT_EQ(registry.ReadString(QStringLiteral("Protocol")), QStringLiteral("TCPIP"));
    // SSHHost exists only when UseSSH is set, although Filled always fills it.
    EXPECT_EQ(registry.ValueExists(QStringLiteral("SSHHost")), c.useSSH);
    if (c.useSSH) {
        EXPECT_EQ(registry.ReadInteger(QStringLiteral("SSHPort")), 2222);
        EXPECT_TRUE(registry.ReadBool(QStringLiteral("SSHPasswordEncrypted")));
        const QString sshStored = registry.ReadString(QStringLiteral("SSHPassword"));
        EXPECT_EQ(c.savePassword ? CryptUtil::DecryptPassword(sshStored) : sshStored,
                  c.savePassword ? QStringLiteral("ssh pass") : QString());
    }

    TDB2DBLogonOption loaded;
    loaded.LoadFromRegistry(QStringLiteral("p"));
    // After loading, the password comes back only if it was saved, and PasswordEncrypted reads
    // true in every case.
    EXPECT_EQ(loaded.Password, c.savePassword ? QStringLiteral("s3cret pass") : QString());
    EXPECT_EQ(loaded.SavePassword, c.savePassword);
    EXPECT_TRUE(loaded.PasswordEncrypted);
    EXPECT_EQ(loaded.UseUnicode, QStringLiteral("True"));
    EXPECT_EQ(loaded.UseSSH, c.useSSH);
    EXPECT_EQ(loaded.Hostname, QStringLiteral("db2.example.com"));
    EXPECT_EQ(loaded.Port, QStringLiteral("50001"));
    EXPECT_EQ(loaded.Database, QStringLiteral("SAMPLE"));
    EXPECT_EQ(loaded.Protocol, QStringLiteral("TCPIP"));
    if (c.useSSH) {
        EXPECT_EQ(loaded.SSHOption->SSHHost, QStringLiteral("gate.example.com"));
        EXPECT_EQ(loaded.SSHOption->SSHPort, 2222);
        EXPECT_EQ(loaded.SSHOption->SSHUserName, QStringLiteral("tunnel"));
        EXPECT_EQ(loaded.SSHOption->SSHPassword, c.savePassword ? QStringLiteral("ssh pass") : QString());
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, LogonOptionRegistryLayoutTest,
                         ::testing::Values(TSaveCase{true, true}, TSaveCase{false, true}, TSaveCase{true, false},
                                           TSaveCase{false, false}));

TEST_F(LogonOptionTest, OracleProfileKeepsItsOwnValues)
{
    TOracleDBLogonOption option;
    option.Username = QStringLiteral("scott");
    option.Password = QStringLiteral("tiger");
    option.SavePassword = true;
    option.Protocol = QStringLiteral("TCP/IP Connect");
    option.Server = QStringLiteral("ora.example.com");
    option.Port = QStringLiteral("1522");
    option.Database = QStringLiteral("ORCL");
    option.Mode = QStringLiteral("SYSDBA");
    option.UseUnicode = QStringLiteral("false");
    // Oracle stores its own fields, Server and Mode among them, under its own list key.
    option.SaveToRegistry(QStringLiteral("scott@ora"));

    TOracleDBLogonOption loaded;
    loaded.LoadFromRegistry(QStringLiteral("scott@ora"));

    EXPECT_EQ(loaded.Username, option.Username);
    EXPECT_EQ(loaded.Password, option.Password);
    EXPECT_EQ(loaded.Protocol, option.Protocol);
    EXPECT_EQ(loaded.Server, option.Server);
    EXPECT_EQ(loaded.Port, option.Port);
    EXPECT_EQ(loaded.Database, option.Database);
    EXPECT_EQ(loaded.Mode, option.Mode);
    // "false" comes back as "False", so UseUnicode passes through a boolean on the way.
    EXPECT_EQ(loaded.UseUnicode, QStringLiteral("False"));
    QStringList db2Profiles;
    // Saving an Oracle profile must add nothing to the DB2 list.
    TDB2DBLogonOption().GetProfileNames(db2Profiles);
    EXPECT_TRUE(db2Profiles.isEmpty());
}

// Profiles written by older versions or by hand.
TEST_F(LogonOptionTest, ReadsOlderProfiles)
{
    TRegistry registry;
    ASSERT_TRUE(registry.OpenKey(QLatin1Char('\\') + kDB2List + QStringLiteral("\\old"), true));
    // The "old" profile has no PasswordEncrypted value, so the password is read as clear text, and
    // only Server names the database.
    registry.WriteBool(QStringLiteral("Save Password"), true);
    registry.WriteString(QStringLiteral("Password"), QStringLiteral("clear text")); // no encryption flag
    registry.WriteString(QStringLiteral("Server"), QStringLiteral("OLDDB")); // before "Database"
    registry.CloseKey();
    // The "flagged" profile has both Database and Server; Database must win, and an encrypted
    // empty password must load as empty.
    ASSERT_TRUE(registry.OpenKey(QLatin1Char('\\') + kDB2List + QStringLiteral("\\flagged"), true));
    registry.WriteBool(QStringLiteral("PasswordEncrypted"), true);
    registry.WriteString(QStringLiteral("Password"), QString()); // encrypted, but empty
    registry.WriteString(QStringLiteral("Database"), QStringLiteral("NEWDB"));
    registry.WriteString(QStringLiteral("Server"), QStringLiteral("IGNORED"));

    TDB2DBLogonOption old;
    old.LoadFromRegistry(QStringLiteral("old"));
    EXPECT_EQ(old.Password, QStringLiteral("clear text"));
    EXPECT_FALSE(old.PasswordEncrypted);
    EXPECT_EQ(old.Database, QStringLiteral("OLDDB"));
    // Missing UseUnicode reads as "False" and missing UseSSH as false.
    EXPECT_EQ(old.UseUnicode, QStringLiteral("False"));
    EXPECT_FALSE(old.UseSSH);

    TDB2DBLogonOption flagged;
    flagged.LoadFromRegistry(QStringLiteral("flagged"));
    EXPECT_EQ(flagged.Password, QString());
    EXPECT_EQ(flagged.Database, QStringLiteral("NEWDB"));
}

TEST_F(LogonOptionTest, DamagedProfilesFailClearlyAndStayAsTheyWere)
{
    // Each case damages its own profile key and names the inner message the load must report.
    struct
    {
        const char *name;
        void (*damage)(TRegistry &);
        const char *innerMessage;
    } cases[] = {
        {"nothex",
         [](TRegistry &r) {
             r.WriteBool(QStringLiteral("PasswordEncrypted"), true);
             r.WriteString(QStringLiteral("Password"), QStringLiteral("zz-not-hex"));
         },
         "Error: not a Hex String"},
        {"sshnothex",
         [](TRegistry &r) {
             r.WriteBool(QStringLiteral("UseSSH"), true);
             r.WriteInteger(QStringLiteral("SSHPort"), 22);
             r.WriteBool(QStringLiteral("SSHSavePassword"), true);
             r.WriteBool(QStringLiteral("SSHPasswordEncrypted"), true);
             // An SSH password that is flagged encrypted but is not hex, with SSH on and its
             // password saved.
             r.WriteString(QStringLiteral("SSHPassword"), QStringLiteral("0g"));
         },
         "Error: not a Hex String"},
        {"nosshport",
         [](TRegistry &r) {
             r.WriteBool(QStringLiteral("UseSSH"), true);
             // SSH is on but SSHPort is absent, which the load reports as missing data.
             r.WriteBool(QStringLiteral("SSHSavePassword"), false);
         },
         "Failed to get data for 'SSHPort'"},
    };
    for (const auto &c : cases) {
        const QString name = QString::fromLatin1(c.name);
        TRegistry registry;
        ASSERT_TRUE(registry.OpenKey(QLatin1Char('\\') + kDB2List + QLatin1Char('\\') + name, true));
        c.damage(registry);
        // The value names are captured before the load, so a load that writes back or removes
        // values would show in the comparison.
        const QStringList valuesBefore = registry.GetValueNames();
        registry.CloseKey();

        TDB2DBLogonOption option;
        try {
            option.LoadFromRegistry(name);
            ADD_FAILURE() << c.name << ": no error";
        } catch (const AppException &e) {
            // Message form: the profile name in quotes, CRLF, then the inner message.
            EXPECT_EQ(e.message(), QStringLiteral("Can not load the connection profile \"%1\".\r\n%2")
                                       .arg(name, QLatin1String(c.innerMessage)));
        }
        ASSERT_TRUE(OpenProfile(registry, name));
        EXPECT_EQ(registry.GetValueNames(), valuesBefore) << c.name;
    }
}

TEST_F(LogonOptionTest, ProfileNamesWithBackslashesAndTheLastTimeKey)
{
    const auto option = Filled(true, false);
    option->SaveToRegistry(QStringLiteral("CORP\\alice@SAMPLE"));
    option->SaveToRegistry(QStringLiteral("bob@SAMPLE"));
    TRegistry registry;
    // A LastTime key and a key using the "_$slash$_" form are made by hand next to the two saved
    // profiles.
    ASSERT_TRUE(registry.OpenKey(QLatin1Char('\\') + kDB2List + QStringLiteral("\\LastTime"), true));
    registry.CloseKey();
    ASSERT_TRUE(registry.OpenKey(QLatin1Char('\\') + kDB2List + QStringLiteral("\\OLD_$slash$_carol@X"), true));
    registry.CloseKey();

    ASSERT_TRUE(registry.OpenKey(QLatin1Char('\\') + kDB2List, false));
    EXPECT_TRUE(registry.GetKeyNames().contains(QStringLiteral("CORP//alice@SAMPLE")));

    QStringList names{QStringLiteral("stale entry")};
    // names starts with a stale entry, which must be cleared. LastTime must not appear, and
    // "OLD_$slash$_carol@X" must decode to "OLD\carol@X".
    option->GetProfileNames(names);
    // Sorted because the test does not rely on key order. Code-point order puts the upper-case
    // names before "bob@SAMPLE".
    names.sort();
    EXPECT_EQ(names, QStringList({QStringLiteral("CORP\\alice@SAMPLE"), QStringLiteral("OLD\\carol@X"),
                                  QStringLiteral("bob@SAMPLE")}));

    TDB2DBLogonOption loaded;
    // Loading by the name with the backslash finds the key stored as "CORP//alice@SAMPLE".
    loaded.LoadFromRegistry(QStringLiteral("CORP\\alice@SAMPLE"));
    EXPECT_EQ(loaded.Username, QStringLiteral("db2inst1"));
}

TEST_F(LogonOptionTest, ProfileNameCodingTable)
{
    const struct
    {
        const char *name;
        const char *encoded;
    } cases[] = {{"plain", "plain"}, {"a\\b", "a//b"}, {"\\\\server\\x", "////server//x"}, {"", ""}};
    for (const auto &c : cases) {
        EXPECT_EQ(TLogonOption::EncodeProfileName(QString::fromLatin1(c.name)), QString::fromLatin1(c.encoded));
        EXPECT_EQ(TLogonOption::DecodeProfileName(QString::fromLatin1(c.encoded)), QString::fromLatin1(c.name));
    }
    // Decoding accepts both forms in one name, while encoding only produces "//".
    EXPECT_EQ(TLogonOption::DecodeProfileName(QStringLiteral("a_$slash$_b//c")), QStringLiteral("a\\b\\c"));
}

TEST_F(LogonOptionTest, NoProfilesGivesAnEmptyListAndCreatesTheListKey)
{
    // The input list is cleared even when no profile exists, and listing leaves the Oracle list
    // key in place.
    QStringList names{QStringLiteral("x")};
    TOracleDBLogonOption().GetProfileNames(names);
    EXPECT_TRUE(names.isEmpty());
    TRegistry registry;
    EXPECT_TRUE(registry.KeyExists(QStringLiteral("\\Software\\Tarnwell\\OracleList")));
}

TEST_F(LogonOptionTest, LastProfileIsKeptPerRole)
{
    TDB2DBLogonOption option;
    // Before anything is written, the last profile reads as empty.
    EXPECT_EQ(option.ReadLastProfile(QStringLiteral("Source")), QString());

    option.WriteLastProfile(QStringLiteral("CORP\\alice@SAMPLE"), QStringLiteral("Source"));
    option.WriteLastProfile(QStringLiteral("bob@SAMPLE"), QStringLiteral("Dest"));
    option.WriteLastProfile(QStringLiteral("any@SAMPLE"), QString());

    EXPECT_EQ(option.ReadLastProfile(QStringLiteral("Source")), QStringLiteral("CORP\\alice@SAMPLE"));
    EXPECT_EQ(option.ReadLastProfile(QStringLiteral("Dest")), QStringLiteral("bob@SAMPLE"));
    EXPECT_EQ(option.ReadLastProfile(QString()), QStringLiteral("any@SAMPLE"));
    TRegistry registry;
    ASSERT_TRUE(registry.OpenKey(QLatin1Char('\\') + kDB2List, false));
    // The role is part of the value name: "Source" gives LastSourceServer and an empty role gives
    // LastServer.
    EXPECT_EQ(registry.ReadString(QStringLiteral("LastSourceServer")), QStringLiteral("CORP\\alice@SAMPLE"));
    EXPECT_EQ(registry.ReadString(QStringLiteral("LastServer")), QStringLiteral("any@SAMPLE"));
    // The last profiles live under the DB2 list key, so Oracle sees none.
    EXPECT_EQ(TOracleDBLogonOption().ReadLastProfile(QStringLiteral("Source")), QString());
}

// Ini sections: the batch-file logons and logon by ini.
TEST_F(LogonOptionTest, IniSectionAlwaysKeepsThePasswordAndOtherSections)
{
    const QString file = m_sandbox.FilePath(QStringLiteral("job.uld"));
    TMyIniFile ini(file);
    // A [Load] value written first must survive SaveToIni on the same file.
    ini.WriteString(QStringLiteral("Load"), QStringLiteral("SourceTable"), QStringLiteral("ORDERS"));

    const auto option = Filled(false, true);
    // Password saving is off, yet the ini section must hold the encrypted password and the SSH
    // password.
    option->SaveToIni(file, QStringLiteral("SourceDB"));

    const QString s = QStringLiteral("SourceDB");
    EXPECT_EQ(ini.ReadString(QStringLiteral("Load"), QStringLiteral("SourceTable"), QString()), QStringLiteral("ORDERS"));
    // Booleans are written as "0" and "1", and the key is "SavePassword" without the space used in
    // the registry.
    EXPECT_EQ(ini.ReadString(s, QStringLiteral("SavePassword"), QString()), QStringLiteral("0"));
    EXPECT_FALSE(ini.ValueExists(s, QStringLiteral("Save Password")));
    EXPECT_EQ(ini.ReadString(s, QStringLiteral("PasswordEncrypted"), QString()), QStringLiteral("1"));
    EXPECT_EQ(CryptUtil::DecryptPassword(ini.ReadString(s, QStringLiteral("Password"), QString())),
              QStringLiteral("s3cret pass"));
    EXPECT_EQ(ini.ReadString(s, QStringLiteral("UseUnicode"), QString()), QStringLiteral("1"));
    EXPECT_EQ(ini.ReadString(s, QStringLiteral("UseSSH"), QString()), QStringLiteral("1"));
    EXPECT_EQ(ini.ReadString(s, QStringLiteral("DBType"), QString()), QStringLiteral("DB2"));
    EXPECT_EQ(ini.ReadString(s, QStringLiteral("SSHPort"), QString()), QStringLiteral("2222"));
    EXPECT_EQ(CryptUtil::DecryptPassword(ini.ReadString(s, QStringLiteral("SSHPassword"), QString())),
              QStringLiteral("ssh pass"));
    EXPECT_EQ(ini.ReadString(s, QStringLiteral("Port"), QString()), QStringLiteral("50001"));

    TDB2DBLogonOption loaded;
    loaded.LoadFromIni(file, s);
    EXPECT_EQ(loaded.Password, QStringLiteral("s3cret pass"));
    EXPECT_FALSE(loaded.SavePassword);
    EXPECT_TRUE(loaded.UseSSH);
    EXPECT_EQ(loaded.SSHOption->SSHPassword, QStringLiteral("ssh pass"));
    EXPECT_EQ(loaded.SSHOption->SSHHost, QStringLiteral("gate.example.com"));
    EXPECT_EQ(loaded.Hostname, QStringLiteral("db2.example.com"));
    // Equal command-line parameters serve as a check that nothing else was lost on the way through
    // the ini file.
    EXPECT_EQ(loaded.GetCmdLineParams(), option->GetCmdLineParams());
}

TEST_F(LogonOptionTest, IniWithoutSshKeysWritesNone)
{
    const QString file = m_sandbox.FilePath(QStringLiteral("nossh.ini"));
    // With UseSSH false, no SSH values are written and UseSSH is stored as "0".
    Filled(true, false)->SaveToIni(file, QStringLiteral("TargetDB"));
    const TMyIniFile ini(file);
    EXPECT_FALSE(ini.ValueExists(QStringLiteral("TargetDB"), QStringLiteral("SSHHost")));
    EXPECT_FALSE(ini.ValueExists(QStringLiteral("TargetDB"), QStringLiteral("SSHPassword")));
    EXPECT_EQ(ini.ReadString(QStringLiteral("TargetDB"), QStringLiteral("UseSSH"), QString()), QStringLiteral("0"));
}

TEST_F(LogonOptionTest, IniDefaultsForMissingKeys)
{
    const QString file = m_sandbox.FilePath(QStringLiteral("sparse.ini"));
    TMyIniFile ini(file);
    // The section has only these two values: "true" must read as UseSSH on, and the password, with
    // no encryption flag, as clear text.
    ini.WriteString(QStringLiteral("S"), QStringLiteral("UseSSH"), QStringLiteral("true"));
    ini.WriteString(QStringLiteral("S"), QStringLiteral("Password"), QStringLiteral("typed by hand"));

    TDB2DBLogonOption db2;
    db2.LoadFromIni(file, QStringLiteral("S"));
    // Defaults of missing keys: DB2 port 50000, SSH port 22, an empty protocol, and UseUnicode
    // "False".
    EXPECT_EQ(db2.Port, QStringLiteral("50000"));
    EXPECT_EQ(db2.Password, QStringLiteral("typed by hand")); // no encryption flag
    EXPECT_EQ(db2.UseUnicode, QStringLiteral("False"));
    EXPECT_FALSE(db2.SavePassword);
    EXPECT_TRUE(db2.UseSSH);
    EXPECT_EQ(db2.SSHOption->SSHPort, 22);
    EXPECT_EQ(db2.Protocol, QString());

    TOracleDBLogonOption oracle;
    oracle.LoadFromIni(file, QStringLiteral("S"));
    // Oracle's own default port for the same sparse section.
    EXPECT_EQ(oracle.Port, QStringLiteral("1521"));

    TDB2DBLogonOption missingSection;
    // A file that does not exist loads the same defaults without an error.
    missingSection.LoadFromIni(m_sandbox.FilePath(QStringLiteral("none.ini")), QStringLiteral("SourceDB"));
    EXPECT_EQ(missingSection.Port, QStringLiteral("50000"));
    EXPECT_FALSE(missingSection.UseSSH);
}

TEST_F(LogonOptionTest, IniWithADamagedPasswordFailsAndIsNotRewritten)
{
    const QString file = m_sandbox.FilePath(QStringLiteral("damaged.ini"));
    {
        TMyIniFile ini(file);
        ini.WriteString(QStringLiteral("SourceDB"), QStringLiteral("PasswordEncrypted"), QStringLiteral("1"));
        // "abc?" with the encryption flag set is not hex, so decrypting it must fail.
        ini.WriteString(QStringLiteral("SourceDB"), QStringLiteral("Password"), QStringLiteral("abc?"));
    }
    QFile before(file);
    ASSERT_TRUE(before.open(QIODevice::ReadOnly));
    const QByteArray content = before.readAll();
    before.close();

    TDB2DBLogonOption option;
    try {
        option.LoadFromIni(file, QStringLiteral("SourceDB"));
        ADD_FAILURE() << "no error";
    } catch (const AppException &e) {
        // The ini form of the message names the section and the file, then CRLF and the inner
        // message.
        EXPECT_EQ(e.message(), QStringLiteral("Can not load the logon settings of section [SourceDB] in \"%1\".\r\n"
                                              "Error: not a Hex String")
                                   .arg(file));
    }
    ASSERT_TRUE(before.open(QIODevice::ReadOnly));
    // The file must be byte for byte as it was, so a failed load writes nothing back.
    EXPECT_EQ(before.readAll(), content);
}

TEST_F(LogonOptionTest, SshOptionOnItsOwnKeyAndSection)
{
    TSSHConnectionOption option;
    option.SSHHost = QStringLiteral("h");
    option.SSHPort = 2200;
    option.SSHUserName = QStringLiteral("u");
    option.SSHSavePassword = false;
    option.SSHPassword = QStringLiteral("pw");
    // The SSH option saved by itself, under its own registry key and in its own ini section.
    option.SaveToRegistry(QStringLiteral("Software\\Tarnwell\\Test\\ssh"));
    option.SaveToIni(m_sandbox.FilePath(QStringLiteral("ssh.ini")), QStringLiteral("X"));

    TSSHConnectionOption fromRegistry;
    fromRegistry.LoadFromRegistry(QStringLiteral("Software\\Tarnwell\\Test\\ssh"));
    EXPECT_EQ(fromRegistry.SSHHost, QStringLiteral("h"));
    EXPECT_EQ(fromRegistry.SSHPort, 2200);
    // SSHSavePassword is false, so the registry keeps no SSH password while the encryption flag
    // still reads true.
    EXPECT_EQ(fromRegistry.SSHPassword, QString()); // not asked to save it
    EXPECT_TRUE(fromRegistry.SSHPasswordEncrypted);

    TSSHConnectionOption fromIni;
    fromIni.LoadFromIni(m_sandbox.FilePath(QStringLiteral("ssh.ini")), QStringLiteral("X"));
    EXPECT_EQ(fromIni.SSHUserName, QStringLiteral("u"));
    EXPECT_EQ(fromIni.SSHPassword, QStringLiteral("pw")); // ini files always keep it
}

} // namespace
