/*
 * Tests TRegistry, a store of keys and typed values kept in one file. The fixture gives each test
 * a fresh temporary folder. Most tests write through one TRegistry and read back through a new
 * instance on the same file, so a check only passes if the value really reached the file. The
 * tests cover value types, how names and paths are matched, opening keys, deleting, several
 * writers sharing one file, damaged files, failed writes, file permissions and where the store
 * file lives by default.
 */
#include "app/AppException.h"
#include "app/RegistryStore.h"
#include "ScopedEnvVar.h"
#include "ScopedFileSizeLimit.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <climits>

namespace {

// The leading backslash makes OpenKey start from the root and not from whatever key is open, as
// the test of relative opening shows.
const QString ListKey = QStringLiteral("\\Software\\Tarnwell\\DB2List");
// Each of the three child processes writes this many values, so the parent expects 3 * 25 = 75
// names.
constexpr int WritesPerChild = 25;

class RegistryStoreTest : public ::testing::Test
{
protected:
    // Every test reads and writes inside m_dir, so a folder that could not be created must stop
    // the test at once.
    void SetUp() override { ASSERT_TRUE(m_dir.isValid()); }

    // The folder of the store does not exist yet: the first write creates it.
    QString StoreFile() const { return m_dir.filePath(QStringLiteral("config/Lumenbridge/registry.ini")); }

    // When the file is absent this returns a marker rather than empty bytes, so a missing file
    // never compares equal to real content.
    QByteArray StoreBytes() const
    {
        QFile file(StoreFile());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
    }

    // Makes the folder first, because StoreFile's folder does not exist until something creates
    // it. Truncate replaces whatever an earlier case left in the file.
    void PutStoreBytes(const QByteArray &bytes)
    {
        ASSERT_TRUE(QDir().mkpath(QFileInfo(StoreFile()).absolutePath()));
        QFile file(StoreFile());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
    }

    // The temporary folder, and every store file in it, is removed when the fixture is destroyed.
    QTemporaryDir m_dir;
};

// The texts look like store syntax (brackets, '=', ';', percent signs, quotes, line breaks, tabs)
// or contain non-ASCII characters. Each one must read back unchanged.
TEST_F(RegistryStoreTest, TextValuesSurviveTheStoreUnchanged)
{
    const QString texts[] = {"",
                             "plain",
                             "  blanks at both ends  ",
                             "\"quoted\"",
                             "'single'",
                             "100%",
                             "%41 is no escape",
                             "line one\r\nline two\nthree",
                             "tab\there",
                             "[Section]",
                             "key=value",
                             "; not a comment",
                             "back\\slash/and/slash",
                             "Größe 😀 €"};
    {
        // The writer lives only inside this block, so it is gone before the reader opens the file.
        TRegistry writer(StoreFile());
        // With true as the second argument, OpenKey creates any key on the path that is missing.
        ASSERT_TRUE(writer.OpenKey(ListKey + "\\profile", true));
        for (size_t i = 0; i < std::size(texts); ++i)
            writer.WriteString(QStringLiteral("Text%1").arg(i), texts[i]);
    }
    TRegistry reader(StoreFile());
    ASSERT_TRUE(reader.OpenKey(ListKey + "\\profile", false));
    for (size_t i = 0; i < std::size(texts); ++i) {
        SCOPED_TRACE(texts[i].toStdString());
        EXPECT_EQ(reader.ReadString(QStringLiteral("Text%1").arg(i)), texts[i]);
    }
}

// Checks the integer extremes, both booleans, a blob holding every byte value 0 to 255, and an
// empty blob.
TEST_F(RegistryStoreTest, IntegersBooleansAndBinaryDataKeepTheirType)
{
    QByteArray allBytes;
    for (int b = 0; b < 256; ++b)
        allBytes.append(char(b));
    {
        TRegistry writer(StoreFile());
        ASSERT_TRUE(writer.OpenKey(ListKey + "\\p", true));
        writer.WriteInteger("SSHPort", 22);
        writer.WriteInteger("Min", INT_MIN);
        writer.WriteInteger("Max", INT_MAX);
        writer.WriteBool("Save Password", true);
        writer.WriteBool("UseSSH", false);
        writer.WriteBinaryData("Blob", allBytes);
        writer.WriteBinaryData("Nothing", QByteArray());
    }
    TRegistry reader(StoreFile());
    ASSERT_TRUE(reader.OpenKey(ListKey + "\\p", false));
    EXPECT_EQ(reader.ReadInteger("SSHPort"), 22);
    EXPECT_EQ(reader.ReadInteger("Min"), INT_MIN);
    EXPECT_EQ(reader.ReadInteger("Max"), INT_MAX);
    EXPECT_TRUE(reader.ReadBool("Save Password"));
    // A boolean reads back as the integer 1, so the store keeps booleans as integers.
    EXPECT_EQ(reader.ReadInteger("Save Password"), 1);
    EXPECT_FALSE(reader.ReadBool("UseSSH"));
    EXPECT_EQ(reader.ReadBinaryData("Blob"), allBytes);
    EXPECT_TRUE(reader.ValueExists("Nothing"));
    // An empty blob still counts as a value (ValueExists is true) and reads back empty.
    EXPECT_TRUE(reader.ReadBinaryData("Nothing").isEmpty());
}

// A missing string or blob reads as empty. A missing integer or boolean raises "Failed to get
// data". Reading any value as the wrong type raises "Invalid data type".
TEST_F(RegistryStoreTest, MissingAndMistypedValuesFollowTheRegistryRules)
{
    TRegistry registry(StoreFile());
    ASSERT_TRUE(registry.OpenKey(ListKey + "\\p", true));
    registry.WriteString("Text", "22");
    registry.WriteInteger("Number", 5);
    registry.WriteBinaryData("Bytes", "\x01\x02");

    EXPECT_EQ(registry.ReadString("Missing"), "");
    EXPECT_TRUE(registry.ReadBinaryData("Missing").isEmpty());
    EXPECT_FALSE(registry.ValueExists("Missing"));

    // Each case pairs a label for the trace, a read expected to raise, and the exact message.
    struct ErrorCase
    {
        const char *what;
        std::function<void()> read;
        const char *message;
    };
    const ErrorCase cases[] = {
        {"missing integer", [&] { registry.ReadInteger("SSHPort"); }, "Failed to get data for 'SSHPort'"},
        {"missing boolean", [&] { registry.ReadBool("SSHSavePassword"); }, "Failed to get data for 'SSHSavePassword'"},
        {"text as integer", [&] { registry.ReadInteger("Text"); }, "Invalid data type for 'Text'"},
        {"text as boolean", [&] { registry.ReadBool("Text"); }, "Invalid data type for 'Text'"},
        {"integer as text", [&] { registry.ReadString("Number"); }, "Invalid data type for 'Number'"},
        {"binary as text", [&] { registry.ReadString("Bytes"); }, "Invalid data type for 'Bytes'"},
        {"text as binary", [&] { registry.ReadBinaryData("Text"); }, "Invalid data type for 'Text'"},
    };
    // A read that returns normally fails the case. An exception of another type is not caught
    // here, so it ends the test with a failure.
    for (const ErrorCase &c : cases) {
        SCOPED_TRACE(c.what);
        try {
            c.read();
            ADD_FAILURE() << "no exception";
        } catch (const AppException &e) {
            EXPECT_EQ(e.message().toStdString(), c.message);
        }
    }
}

// Key names containing slashes, brackets, '=', '%', ';', '@', blanks or non-ASCII letters must
// each stay one key, never turning into a path of nested keys.
TEST_F(RegistryStoreTest, KeyNamesWithSlashesAndSpecialCharactersAreNeverSplit)
{
    const QStringList profiles = {"DOMAIN//user@host:50000:SAMPLE", "a/b", "[x]", "name=1", " spaced ",
                                  "50%", ";semi", "@at", "Ünïcode"};
    TRegistry registry(StoreFile());
    for (const QString &profile : profiles) {
        registry.CloseKey();
        ASSERT_TRUE(registry.OpenKey(ListKey + "\\" + profile, true)) << profile.toStdString();
        registry.WriteString("Username", profile);
    }
    TRegistry reader(StoreFile());
    ASSERT_TRUE(reader.OpenKey(ListKey, false));
    QStringList expected = profiles;
    // GetKeyNames must list the keys sorted without regard to case, so the expected list is sorted
    // the same way.
    std::sort(expected.begin(), expected.end(),
              [](const QString &a, const QString &b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
    EXPECT_EQ(reader.GetKeyNames(), expected);
    for (const QString &profile : profiles) {
        SCOPED_TRACE(profile.toStdString());
        TRegistry key(StoreFile());
        ASSERT_TRUE(key.OpenKey(ListKey + "\\" + profile, false));
        // No key has child keys, so "a/b" and the name with "//" were not split into nested keys.
        EXPECT_TRUE(key.GetKeyNames().isEmpty());
        EXPECT_EQ(key.ReadString("Username"), profile);
    }
}

// Key paths and value names match whatever their case. Writing "NOTSHOWLAUNCH" replaces the stored
// value but keeps the spelling "NotShowLaunch" from the first write.
TEST_F(RegistryStoreTest, NamesCompareWithoutCase)
{
    TRegistry registry(StoreFile());
    ASSERT_TRUE(registry.OpenKey("Software\\Tarnwell\\Lumenbridge", true));
    registry.WriteString("NotShowLaunch", "-1");
    registry.CloseKey();
    ASSERT_TRUE(registry.OpenKey("SOFTWARE\\tarnwell\\LUMENBRIDGE", false));
    EXPECT_EQ(registry.ReadString("notshowlaunch"), "-1");
    registry.WriteString("NOTSHOWLAUNCH", "0");
    EXPECT_EQ(registry.GetValueNames(), QStringList({"NotShowLaunch"}));
    EXPECT_EQ(registry.ReadString("NotShowLaunch"), "0");
}

TEST_F(RegistryStoreTest, OpensKeysRelativeToTheOpenKeyOrFromTheRoot)
{
    TRegistry registry(StoreFile());
    // Opening a key that does not exist, with create set to false, fails and must leave no file
    // behind.
    EXPECT_FALSE(registry.OpenKey("Software\\Tarnwell", false));
    EXPECT_FALSE(QFileInfo::exists(StoreFile())) << "a failed open must not create the store";
    ASSERT_TRUE(registry.OpenKey("Software\\Tarnwell", true));
    EXPECT_EQ(registry.CurrentPath(), "Software\\Tarnwell");
    ASSERT_TRUE(registry.OpenKey("DB2List", true));
    EXPECT_EQ(registry.CurrentPath(), "Software\\Tarnwell\\DB2List");
    EXPECT_TRUE(registry.KeyExists("\\Software\\Tarnwell"));
    // A path without a leading backslash is resolved under the open key Software\Tarnwell\DB2List,
    // where no key named Software exists.
    EXPECT_FALSE(registry.KeyExists("Software")) << "relative to the open key";
    ASSERT_TRUE(registry.OpenKey("\\Software\\Tarnwell\\OracleList", true));
    EXPECT_EQ(registry.CurrentPath(), "Software\\Tarnwell\\OracleList");
    EXPECT_FALSE(registry.OpenKey("Missing", false));
    // A failed open leaves the previously opened key in place.
    EXPECT_EQ(registry.CurrentPath(), "Software\\Tarnwell\\OracleList") << "a failed open keeps the open key";
    // The doubled backslash gives an empty name between a and b, so the open fails even with
    // create set to true.
    EXPECT_FALSE(registry.OpenKey("a\\\\b", true)) << "an empty key name is malformed";
    registry.CloseKey();
    EXPECT_EQ(registry.CurrentPath(), "");
    // After CloseKey the registry is at the root, whose only child key is Software.
    EXPECT_EQ(registry.GetKeyNames(), QStringList({"Software"}));
    // A trailing backslash is accepted and names the same key.
    ASSERT_TRUE(registry.OpenKey("Software\\Tarnwell\\", false));
    EXPECT_EQ(registry.GetKeyNames(), QStringList({"DB2List", "OracleList"}));
    // Empty keys persist: they were only created, never written to.
    EXPECT_TRUE(TRegistry(StoreFile()).KeyExists("Software\\Tarnwell\\DB2List"));
}

// With no key open, a write raises, while reads quietly return empty results.
TEST_F(RegistryStoreTest, WritingWithoutAnOpenKeyRaises)
{
    TRegistry registry(StoreFile());
    EXPECT_THROW(registry.WriteString("x", "y"), AppException);
    EXPECT_EQ(registry.ReadString("x"), "");
    EXPECT_TRUE(registry.GetValueNames().isEmpty());
}

// The root holds keys only: opening it by "" or "\\" and writing must not
// leave a section that no later read can take.
TEST_F(RegistryStoreTest, TheRootTakesNoValues)
{
    // An empty QString and a single backslash both open the root.
    for (const QString &root : {QString(), QStringLiteral("\\")}) {
        SCOPED_TRACE(root.toStdString());
        TRegistry registry(StoreFile());
        ASSERT_TRUE(registry.OpenKey(root, true));
        EXPECT_THROW(registry.WriteString("x", "y"), AppException);
        EXPECT_THROW(registry.WriteInteger("n", 1), AppException);
        EXPECT_FALSE(registry.DeleteValue("x"));
        EXPECT_TRUE(registry.GetValueNames().isEmpty());
        ASSERT_TRUE(registry.OpenKey("Software", true));
        registry.WriteString("Kept", "value");
        EXPECT_EQ(TRegistry(StoreFile()).OpenKey("Software", false), true);
        // A "[]" header in the file would be a root section holding values, which the root must
        // never have.
        EXPECT_FALSE(StoreBytes().contains("[]"));
    }
}

// Every name and text either reads back exactly or is refused; nothing
// already stored changes.
TEST_F(RegistryStoreTest, UnusualCharactersReadBackExactlyOrAreRefused)
{
    // Tests a byte-order mark, a NUL character and a lone surrogate half. The first two must
    // survive as key names, value names and values; the lone surrogate must be refused.
    const QString bom(QChar(0xFEFF));
    const QString nul(QChar(0));
    const QString lone(QChar(0xD800));
    // Each text is used at once as a key name, a value name and the value itself.
    const QString stored[] = {bom + "lead", "mid" + bom, nul + "zero", "zero" + nul, nul, bom,
                              QString::fromUtf8("\xF0\x9F\x94\x91 key")};
    for (const QString &text : stored) {
        SCOPED_TRACE(text.toUtf8().toHex().toStdString());
        TRegistry registry(StoreFile());
        ASSERT_TRUE(registry.OpenKey("\\Software\\" + text, true));
        registry.WriteString(text, text);
        TRegistry reader(StoreFile());
        ASSERT_TRUE(reader.OpenKey("\\Software\\" + text, false));
        EXPECT_EQ(reader.GetValueNames(), QStringList{text});
        EXPECT_EQ(reader.ReadString(text), text);
        ASSERT_TRUE(reader.OpenKey("\\Software", false));
        EXPECT_TRUE(reader.GetKeyNames().contains(text));
    }
    TRegistry registry(StoreFile());
    ASSERT_TRUE(registry.OpenKey("\\Software\\Plain", true));
    // Taken after the Plain key exists, so the bytes compared below already include that key.
    const QByteArray before = StoreBytes();
    // A lone surrogate half in a value, a value name or a key path raises. Comparing the file
    // bytes afterwards shows that nothing was written in part.
    EXPECT_THROW(registry.WriteString("v", "a" + lone), AppException);
    EXPECT_THROW(registry.WriteString(lone + "v", "a"), AppException);
    EXPECT_THROW(registry.WriteString("v", QString(QChar(0xDC00)) + "b"), AppException);
    EXPECT_THROW(registry.OpenKey("\\Software\\" + lone, true), AppException);
    EXPECT_EQ(StoreBytes(), before);
}

// Deleting a key removes its subkeys and values. Key names and value names match whatever their
// case. Deleting something a second time returns false.
TEST_F(RegistryStoreTest, DeletesKeysWithTheirSubkeysAndValues)
{
    TRegistry registry(StoreFile());
    ASSERT_TRUE(registry.OpenKey(ListKey + "\\one\\deeper", true));
    registry.WriteString("v", "1");
    registry.CloseKey();
    ASSERT_TRUE(registry.OpenKey(ListKey + "\\two", true));
    registry.WriteString("v", "2");
    registry.WriteString("w", "3");
    registry.CloseKey();

    EXPECT_TRUE(registry.DeleteKey(ListKey + "\\ONE"));
    EXPECT_FALSE(registry.KeyExists(ListKey + "\\one\\deeper"));
    EXPECT_FALSE(registry.DeleteKey(ListKey + "\\one"));
    ASSERT_TRUE(registry.OpenKey(ListKey, false));
    EXPECT_EQ(registry.GetKeyNames(), QStringList({"two"}));
    ASSERT_TRUE(registry.OpenKey("two", false));
    EXPECT_TRUE(registry.DeleteValue("V"));
    EXPECT_FALSE(registry.DeleteValue("v"));
    // Deleting a key's first value leaves the key and its other value in place.
    EXPECT_EQ(TRegistry(StoreFile()).KeyExists(ListKey + "\\two"), true);
    EXPECT_EQ(registry.GetValueNames(), QStringList({"w"}));
}

// Two instances share one file. Each write keeps the values the other instance wrote, and reads
// see the other instance's writes without reopening the key.
TEST_F(RegistryStoreTest, TwoWritersKeepEachOthersValues)
{
    TRegistry first(StoreFile());
    TRegistry second(StoreFile());
    ASSERT_TRUE(first.OpenKey(ListKey, true));
    ASSERT_TRUE(second.OpenKey(ListKey, true));
    first.WriteString("LastSourceServer", "a");
    EXPECT_EQ(second.ReadString("LastSourceServer"), "a") << "reads see the other writer's value";
    second.WriteString("LastDestServer", "b");
    first.WriteString("LastServer", "c");
    second.DeleteValue("LastSourceServer");
    EXPECT_EQ(TRegistry(StoreFile()).OpenKey(ListKey, false), true);
    TRegistry reader(StoreFile());
    ASSERT_TRUE(reader.OpenKey(ListKey, false));
    EXPECT_EQ(reader.GetValueNames(), QStringList({"LastDestServer", "LastServer"}));
}

// Run only as the child process of the test below.
TEST(RegistryStoreChildProcess, DISABLED_WritesItsValues)
{
    // The parent test passes the store path and the writer's name through these variables.
    const QString storeFile = qEnvironmentVariable("LB_REGISTRY_CHILD_STORE");
    const QString writer = qEnvironmentVariable("LB_REGISTRY_CHILD_NAME");
    // The test stops here when run on its own, without the parent test that sets the store path.
    ASSERT_FALSE(storeFile.isEmpty());
    TRegistry registry(storeFile);
    ASSERT_TRUE(registry.OpenKey(ListKey, true));
    // Value names take the form "<writer>-<i>", for example "alpha-0" up to "alpha-24", so the
    // three writers never share a name.
    for (int i = 0; i < WritesPerChild; ++i)
        registry.WriteInteger(QStringLiteral("%1-%2").arg(writer).arg(i), i);
}

// Starts this test binary three times, each run limited to the disabled child test, all writing to
// the same store at the same time. All 75 values must survive.
TEST_F(RegistryStoreTest, ConcurrentProcessesLoseNoValue)
{
    std::vector<std::unique_ptr<QProcess>> children;
    // The DISABLED_ prefix keeps the child test out of normal runs, which is why the flag to also
    // run disabled tests is passed.
    for (const QString name : {"alpha", "beta", "gamma"}) {
        auto child = std::make_unique<QProcess>();
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("LB_REGISTRY_CHILD_STORE", StoreFile());
        environment.insert("LB_REGISTRY_CHILD_NAME", name);
        child->setProcessEnvironment(environment);
        // Stdout and stderr are merged so that a failing child's whole output can be printed from
        // readAll.
        child->setProcessChannelMode(QProcess::MergedChannels);
        child->start(QCoreApplication::applicationFilePath(),
                     {"--gtest_also_run_disabled_tests", "--gtest_filter=RegistryStoreChildProcess.*"});
        children.push_back(std::move(child));
    }
    for (const auto &child : children) {
        // Each child gets 60000 ms, that is 60 s, to finish.
        ASSERT_TRUE(child->waitForFinished(60000));
        EXPECT_EQ(child->exitCode(), 0) << child->readAll().toStdString();
    }
    TRegistry reader(StoreFile());
    ASSERT_TRUE(reader.OpenKey(ListKey, false));
    // Exactly 3 * 25 = 75 names means that no write from one process was lost to another process's
    // write.
    EXPECT_EQ(reader.GetValueNames().size(), 3 * WritesPerChild);
    for (const QString name : {"alpha", "beta", "gamma"}) {
        for (int i = 0; i < WritesPerChild; ++i)
            EXPECT_EQ(reader.ReadInteger(QStringLiteral("%1-%2").arg(name).arg(i)), i);
    }
}

// Each damaged file must raise an error naming the damage and the file path. Even a create-mode
// open must then raise, and the bytes on disk must stay exactly as they were.
TEST_F(RegistryStoreTest, ADamagedStoreIsReportedAndNeverOverwritten)
{
    const QByteArray damaged[] = {
        "[Software\\Tarnwell]\nName=sz:ok\nthis line is garbage\n",
        "[Software\\Tarnwell]\nPort=dword:22x\n",
        "[Software\\Tarnwell]\nBlob=hex:0g\n",
        "[Software\\Tarnwell]\nText=nothing:typed\n",
        "[Software\\%ZZ]\nText=sz:x\n",
        "[Software\\\\Tarnwell]\nText=sz:x\n",
        "[Software\\Tarnwell]\nText=sz:broken %4\n",
        "[Software\\Tarnwell]\nText=sz:\xff\xfe\n",
        // A byte-order mark does not excuse a damaged or cut-off character.
        "\xEF\xBB\xBF[Software\\Tarnwell]\nText=sz:\xff\n",
        "[Software\\Tarnwell]\nText=sz:x\n; \xC3",
        "[Software\\Tarnwell]\nText=sz:x\xE2\x82",
        // An encoded lone surrogate half (CESU-style) is no UTF-8.
        "[Software\\Tarnwell]\nText=sz:\xED\xA0\x80\n",
        "[Software\\Tarnwell]\nText=sz:%ED%A0%80\n",
    };
    for (const QByteArray &bytes : damaged) {
        SCOPED_TRACE(bytes.toStdString());
        // All cases use the same file, and each case overwrites it fully with its own bytes.
        PutStoreBytes(bytes);
        TRegistry registry(StoreFile());
        try {
            registry.OpenKey("Software\\Tarnwell", false);
            ADD_FAILURE() << "reading a damaged store should raise";
        } catch (const AppException &e) {
            EXPECT_TRUE(e.message().contains("damaged")) << e.message().toStdString();
            EXPECT_TRUE(e.message().contains(StoreFile())) << e.message().toStdString();
        }
        // Refusing this write keeps a damaged file from being replaced by a rewritten store.
        EXPECT_THROW(registry.OpenKey("\\Software\\Other", true), AppException);
        EXPECT_EQ(StoreBytes(), bytes);
    }
}

TEST_F(RegistryStoreTest, ReportsTheLineOfTheDamage)
{
    PutStoreBytes("; comment\n[A]\nx=sz:1\ny=dword:many\n");
    try {
        TRegistry(StoreFile()).KeyExists("A");
        FAIL() << "no exception";
    } catch (const AppException &e) {
        EXPECT_TRUE(e.message().contains("line 4")) << e.message().toStdString();
    }
}

// The size limit is the current file size plus 10 bytes, so the 5000-character value cannot be
// written. The limit object is destroyed when the exception leaves the try block, before the
// checks in the handler run.
TEST_F(RegistryStoreTest, AStoreThatCannotBeWrittenRaisesAndLosesNothing)
{
    TRegistry registry(StoreFile());
    ASSERT_TRUE(registry.OpenKey(ListKey, true));
    registry.WriteString("Kept", "value");
    const QByteArray before = StoreBytes();
    try {
        const ScopedFileSizeLimit limit(before.size() + 10);
        registry.WriteString("Big", QString(5000, QLatin1Char('x')));
        FAIL() << "the write should have failed";
    } catch (const AppException &e) {
        // The message starts with the failing value's name followed by CRLF, and it also names the
        // file.
        EXPECT_TRUE(e.message().startsWith("Failed to set data for 'Big'\r\n")) << e.message().toStdString();
        EXPECT_TRUE(e.message().contains(StoreFile())) << e.message().toStdString();
    }
    EXPECT_EQ(StoreBytes(), before);
    EXPECT_EQ(TRegistry(StoreFile()).OpenKey(ListKey, false), true);
    // The failed write changed neither the file nor what this instance reads: Kept is still there
    // and Big is absent.
    EXPECT_EQ(registry.ReadString("Kept"), "value");
    EXPECT_FALSE(registry.ValueExists("Big"));
}

// A plain file named "blocker" stands where a folder must be created. A lookup only reports false,
// but a creating open raises.
TEST_F(RegistryStoreTest, AStoreWhoseFolderCannotBeCreatedRaises)
{
    QFile blocker(m_dir.filePath("blocker"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    TRegistry registry(m_dir.filePath("blocker/Lumenbridge/registry.ini"));
    EXPECT_FALSE(registry.KeyExists("Software"));
    EXPECT_THROW(registry.OpenKey("Software", true), AppException);
}

TEST_F(RegistryStoreTest, OnlyTheUserMayReadTheStore)
{
    TRegistry registry(StoreFile());
    ASSERT_TRUE(registry.OpenKey(ListKey, true));
    registry.WriteString("Password", "8F0A");
    // The mask keeps the user, group and other permission bits, leaving out the owner bits. Only
    // reading and writing by the user may remain.
    EXPECT_EQ(QFileInfo(StoreFile()).permissions() & 0x0777, QFileDevice::ReadUser | QFileDevice::WriteUser);
}

// With XDG_CONFIG_HOME set, the default store file is Lumenbridge/registry.ini under that folder,
// and a TRegistry built without a path uses it.
TEST_F(RegistryStoreTest, TheUsersStoreLivesInTheConfigurationFolder)
{
    const ScopedEnvVar config("XDG_CONFIG_HOME", m_dir.filePath("xdg").toLocal8Bit());
    EXPECT_EQ(TRegistry::DefaultStoreFile(), m_dir.filePath("xdg/Lumenbridge/registry.ini"));
    TRegistry registry;
    ASSERT_TRUE(registry.OpenKey("Software\\Tarnwell", true));
    EXPECT_TRUE(QFileInfo::exists(m_dir.filePath("xdg/Lumenbridge/registry.ini")));
}

} // namespace
