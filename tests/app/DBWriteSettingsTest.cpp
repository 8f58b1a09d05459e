/*
 * Checks that the ArrayWrite setting read from a config file is on by default and off only when
 * the file's DBWrite section gives it a false value.
 */
#include "app/DBWriteSettings.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

TEST(DBWriteSettingsTest, ArrayWriteIsOnUnlessTheFileTurnsItOff)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    struct TCase
    {
        const char *config;
        bool arrayWrite;
    };
    // Section and key names match regardless of case, both "0" and "False" turn the setting off,
    // an unreadable value such as "maybe" keeps it on, and the key in another section is ignored.
    const TCase cases[] = {
        {"", true},
        {"[DBWrite]\nArrayWrite=0\n", false},
        {"[dbwrite]\narraywrite=False\n", false},
        {"[DBWrite]\nArrayWrite=1\n", true},
        {"[DBWrite]\nArrayWrite=maybe\n", true},
        {"[DBRead]\nArrayWrite=0\n", true},
    };
    const QString file = dir.filePath(QStringLiteral("config.ini"));
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.config);
        QFile config(file);
        // The same file is truncated and rewritten for each case, so no earlier case leaks into
        // the next.
        ASSERT_TRUE(config.open(QIODevice::WriteOnly | QIODevice::Truncate));
        config.write(c.config);
        config.close();
        EXPECT_EQ(TDBWriteSettings::FromConfigFile(file).ArrayWrite, c.arrayWrite);
    }
    EXPECT_TRUE(TDBWriteSettings::FromConfigFile(dir.filePath(QStringLiteral("missing/config.ini"))).ArrayWrite);
    const QString folder = dir.filePath(QStringLiteral("folder.ini"));
    // A folder with an ini name cannot be read as a file, which is how the unreadable case is
    // made.
    ASSERT_TRUE(QDir().mkpath(folder));
    EXPECT_TRUE(TDBWriteSettings::FromConfigFile(folder).ArrayWrite) << "an unreadable file keeps the default";
}

} // namespace
