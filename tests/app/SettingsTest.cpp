/*
 * Tests how the settings code reads and writes values when the user's configuration folder points
 * into a temporary folder. It covers string and binary values in the registry store, the DBRead
 * and DBImport sections of config.ini, and the start-dialog flag. Before each test the fixture
 * redirects HOME and XDG_CONFIG_HOME. Every path the code derives, such as the data folder holding
 * config.ini and registry.ini, therefore lands in that folder and goes away with it. Helpers write
 * raw bytes to files and look up registry values, so each test can compare what the settings code
 * reads with what was put on disk.
 */
#include "app/AppException.h"
#include "app/AppSettings.h"
#include "app/DBImportSettings.h"
#include "app/DBReadSettings.h"
#include "app/RegUtil.h"
#include "app/RegistryStore.h"
#include "app/Settings.h"
#include "ScopedEnvVar.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <memory>

namespace {

// Registry key the tests read and write application values under; AppValueExists opens it to check
// whether a value was stored.
const QString AppKey = QStringLiteral("Software\\Tarnwell\\Lumenbridge");

// The user's configuration folder (config.ini, registry store) lives in a
// temporary folder for the test's lifetime.
class SettingsTest : public ::testing::Test
{
protected:
    // The folder check comes first because both environment overrides point into that folder. The
    // ScopedEnvVar objects are held by pointer so they are created only after the check passes,
    // and they live as long as the fixture.
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        m_home = std::make_unique<ScopedEnvVar>("HOME", m_dir.path().toLocal8Bit());
        // XDG_CONFIG_HOME becomes the config subfolder, which DataFolder extends with the
        // application's own folder; Settings::ConfigFile is expected to resolve to exactly that
        // path.
        m_config = std::make_unique<ScopedEnvVar>("XDG_CONFIG_HOME", ConfigHome().toLocal8Bit());
    }

    QString ConfigHome() const { return m_dir.filePath(QStringLiteral("config")); }
    // Ends with a slash, so callers append a bare file name, as in DataFolder() + "config.ini".
    QString DataFolder() const { return ConfigHome() + QStringLiteral("/Lumenbridge/"); }

    // Creates any missing parent folders, then overwrites the file with the given bytes. Failures
    // are non-fatal expectations and the name is returned either way. The QFile closes on return,
    // so the bytes are on disk before the caller reads them.
    QString PutFile(const QString &fileName, const QByteArray &bytes)
    {
        EXPECT_TRUE(QDir().mkpath(QFileInfo(fileName).absolutePath()));
        QFile file(fileName);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return fileName;
    }

    QString PutConfig(const QByteArray &bytes) { return PutFile(DataFolder() + "config.ini", bytes); }

    // Both calls must succeed, so a key that cannot be opened counts the same as a missing value.
    static bool AppValueExists(const QString &name)
    {
        TRegistry registry;
        return registry.OpenKey(AppKey, false) && registry.ValueExists(name);
    }

    QTemporaryDir m_dir;
    std::unique_ptr<ScopedEnvVar> m_home;
    std::unique_ptr<ScopedEnvVar> m_config;
};

// Reading a value that is not there answers an empty string and leaves the value stored. Names
// match regardless of case, and writing puts registry.ini in the data folder.
TEST_F(SettingsTest, ReadStringCreatesAMissingValueEmpty)
{
    EXPECT_EQ(RegReadString(AppKey, "NotShowLaunch"), "");
    EXPECT_TRUE(AppValueExists("NotShowLaunch"));
    RegWriteString(AppKey, "NotShowLaunch", "-1");
    EXPECT_EQ(RegReadString(AppKey, "notshowlaunch"), "-1");
    EXPECT_TRUE(QFileInfo::exists(DataFolder() + "registry.ini"));
}

// Binary reads differ from string reads: reading from a missing key leaves the key missing. The
// bytes round-trip exactly, including zero and high bytes, and a key path with a doubled backslash
// makes writing throw AppException.
TEST_F(SettingsTest, BinaryValuesAreReadWithoutCreatingAnything)
{
    const QString key = AppKey + "\\Binary";
    EXPECT_TRUE(RegReadBinary(key, "Data").isEmpty());
    EXPECT_FALSE(TRegistry().KeyExists(key));
    const QByteArray bytes("\x00\x01\xfe\xff", 4);
    RegWriteBinary(key, "Data", bytes);
    EXPECT_EQ(RegReadBinary(key, "Data"), bytes);
    EXPECT_TRUE(RegReadBinary(key, "Other").isEmpty());
    EXPECT_THROW(RegWriteString(AppKey + "\\\\Broken", "x", "y"), AppException);
}

// One config.ini text, with the ReadBuffer it should yield and the reader fetch size derived from
// that value.
struct ReadBufferCase
{
    const char *config;
    int readBuffer;
    int fetchSize;
};

// DBRead's value is kept unless it is 50, the default, or unreadable; then Unload's value is used.
// So 50 against 200 gives 200, 100 against 200 gives 100, and "lots" against 400 gives 400.
// Section and key names match in any case, and spaces around the number are ignored. ReadBuffer
// keeps 0, -5 and 70000 as written, but ReaderFetchSize turns each of them into 50 while 65535
// passes through.
TEST_F(SettingsTest, ReadBufferComesFromDBReadThenUnload)
{
    const ReadBufferCase cases[] = {
        {"[DBRead]\nReadBuffer=50\n[Unload]\nReadBuffer=200\n", 200, 200},
        {"[DBRead]\nReadBuffer=100\n[Unload]\nReadBuffer=200\n", 100, 100},
        {"[Unload]\nReadBuffer=300\n", 300, 300},
        {"[DBRead]\nReadBuffer=lots\n[Unload]\nReadBuffer=400\n", 400, 400},
        {"[DBRead]\nReadBuffer=lots\n", 50, 50},
        {"[dbread]\nreadbuffer = 1000 \n", 1000, 1000},
        {"[DBRead]\nReadBuffer=0\n", 0, 50},
        {"[DBRead]\nReadBuffer=-5\n", -5, 50},
        {"[DBRead]\nReadBuffer=70000\n", 70000, 50},
        {"[DBRead]\nReadBuffer=65535\n", 65535, 65535},
        {"", 50, 50},
    };
    for (const ReadBufferCase &c : cases) {
        // Labels any failure with the config text, because every pass overwrites the same
        // config.ini.
        SCOPED_TRACE(c.config);
        const TDBReadSettings settings = TDBReadSettings::FromConfigFile(PutConfig(c.config));
        EXPECT_EQ(settings.ReadBuffer, c.readBuffer);
        EXPECT_EQ(TDBReadSettings::ReaderFetchSize(settings.ReadBuffer), c.fetchSize);
    }
}

TEST_F(SettingsTest, DefaultFieldTypeComesFromDBImport)
{
    // Double quotes around the value are stripped. A file without a DBImport section gives an
    // empty type.
    EXPECT_EQ(TDBImportSettings::FromConfigFile(PutConfig("[DBImport]\nDefaultFieldType=\"VARCHAR2(4000)\"\n"))
                  .DefaultFieldType,
              "VARCHAR2(4000)");
    EXPECT_EQ(TDBImportSettings::FromConfigFile(PutConfig("[DBRead]\nReadBuffer=10\n")).DefaultFieldType, "");
}

// Neither a missing path nor a folder in the file's place raises; both readers fall back to
// ReadBuffer 50 and an empty field type.
TEST_F(SettingsTest, AMissingOrUnreadableConfigKeepsTheDefaults)
{
    const QString missing = m_dir.filePath("nowhere/config.ini");
    EXPECT_EQ(TDBReadSettings::FromConfigFile(missing).ReadBuffer, 50);
    EXPECT_EQ(TDBImportSettings::FromConfigFile(missing).DefaultFieldType, "");
    // A folder in place of the file cannot be read.
    const QString unreadable = m_dir.filePath("folder.ini");
    ASSERT_TRUE(QDir().mkpath(unreadable));
    EXPECT_EQ(TDBReadSettings::FromConfigFile(unreadable).ReadBuffer, 50);
    EXPECT_EQ(TDBImportSettings::FromConfigFile(unreadable).DefaultFieldType, "");
}

// LoadSettings fills the Current objects from the data folder's config.ini. ReaderFetchSize
// without an argument works from the current ReadBuffer, so 70000 gives 50. After the file is
// removed, loading again resets both values to their defaults instead of keeping the earlier ones.
TEST_F(SettingsTest, LoadSettingsFillsTheGlobalSettingsFromTheUsersFiles)
{
    EXPECT_EQ(Settings::ConfigFile(), DataFolder() + "config.ini");
    PutConfig("[DBImport]\nDefaultFieldType=CLOB\n[DBRead]\nReadBuffer=70000\n");
    Settings::LoadSettings();
    EXPECT_EQ(TDBImportSettings::Current().DefaultFieldType, "CLOB");
    EXPECT_EQ(TDBReadSettings::Current().ReadBuffer, 70000);
    EXPECT_EQ(TDBReadSettings::ReaderFetchSize(), 50);
    // A fresh profile shows the start dialog and gets an empty value.
    EXPECT_TRUE(TAppSettings::ShowLaunch());
    EXPECT_TRUE(AppValueExists("NotShowLaunch"));
    EXPECT_EQ(RegReadString(AppKey, "NotShowLaunch"), "");

    QFile::remove(Settings::ConfigFile());
    Settings::LoadSettings();
    EXPECT_EQ(TDBImportSettings::Current().DefaultFieldType, "");
    EXPECT_EQ(TDBReadSettings::Current().ReadBuffer, 50);
}

// SetShowLaunch writes to the store at once: -1 when the dialog is hidden, 0 when it is shown.
// LoadSettings reads that value back.
TEST_F(SettingsTest, TheStartDialogChoiceIsStoredAtOnce)
{
    TAppSettings::SetShowLaunch(false); // "Do not show on start" ticked
    EXPECT_EQ(RegReadString(AppKey, "NotShowLaunch"), "-1");
    TAppSettings::LoadSettings();
    EXPECT_FALSE(TAppSettings::ShowLaunch());

    TAppSettings::SetShowLaunch(true); // unticked
    EXPECT_EQ(RegReadString(AppKey, "NotShowLaunch"), "0");
    TAppSettings::LoadSettings();
    EXPECT_TRUE(TAppSettings::ShowLaunch());
}

// Whole numbers other than 0 (1, -1, 7) and True in any letter case hide the dialog. 0, False,
// other words such as yes, and partly numeric text such as 1x leave it shown.
TEST_F(SettingsTest, NotShowLaunchIsReadAsARegistryBoolean)
{
    const std::pair<const char *, bool> cases[] = {
        {"True", false}, {"TRUE", false}, {"-1", false}, {"1", false},  {"7", false},
        {"0", true},     {"False", true}, {"", true},    {"yes", true}, {"1x", true},
    };
    for (const auto &[text, showLaunch] : cases) {
        SCOPED_TRACE(text);
        RegWriteString(AppKey, "NotShowLaunch", text);
        TAppSettings::LoadSettings();
        EXPECT_EQ(TAppSettings::ShowLaunch(), showLaunch);
    }
}

// A registry.ini with a line that is not key=value makes loading fall back to showing the dialog,
// and the store is not rewritten.
TEST_F(SettingsTest, AnUnusableRegistryLeavesTheStartDialogShown)
{
    RegWriteString(AppKey, "NotShowLaunch", "-1");
    TAppSettings::LoadSettings();
    // Confirms the stored -1 is honoured first, so a later true can only come from the damaged
    // file.
    ASSERT_FALSE(TAppSettings::ShowLaunch());
    const QByteArray damaged = "[Software\\Tarnwell\\Lumenbridge]\nNotShowLaunch=sz:-1\ngarbage\n";
    PutFile(DataFolder() + "registry.ini", damaged);
    TAppSettings::LoadSettings();
    EXPECT_TRUE(TAppSettings::ShowLaunch());
    // Reads the store back to check that loading left it byte for byte as written.
    QFile store(DataFolder() + "registry.ini");
    ASSERT_TRUE(store.open(QIODevice::ReadOnly));
    EXPECT_EQ(store.readAll(), damaged);
}

} // namespace
