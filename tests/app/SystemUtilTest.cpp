/*
 * Tests the process, network, path, screen and version helpers against a real shell, real sockets
 * and real files. ListeningSocket gives IsPortListening a port that is first open and then closed.
 * AddToUserPathTest points XDG_CONFIG_HOME at a temporary folder and fixes PATH, so
 * AddToUserPath's changes to the process PATH and to the stored Environment Path can be compared
 * separately. The version test sets the application version and puts the previous one back at the
 * end.
 */
#include "app/AppException.h"
#include "app/RegistryStore.h"
#include "app/SystemUtil.h"
#include "app/VersionUtil.h"
#include "ScopedEnvVar.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <memory>

using namespace SystemUtil;

namespace {

// A listening TCP socket on 127.0.0.1 with a port the system picks.
class ListeningSocket
{
public:
    // Binding to port 0 lets the system choose a free port, and getsockname reads it back. If bind
    // or listen fails, m_port stays 0, which the test's ASSERT_GT catches.
    ListeningSocket()
    {
        m_handle = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        address.sin_port = 0;
        if (::bind(m_handle, reinterpret_cast<sockaddr *>(&address), sizeof address) != 0 || ::listen(m_handle, 1) != 0)
            return;
        socklen_t length = sizeof address;
        ::getsockname(m_handle, reinterpret_cast<sockaddr *>(&address), &length);
        m_port = ntohs(address.sin_port);
    }
    ~ListeningSocket() { Close(); }
    // Resets the handle to -1 so a later call, including the destructor's, does not close it a
    // second time.
    void Close()
    {
        if (m_handle >= 0)
            ::close(m_handle);
        m_handle = -1;
    }
    int Port() const { return m_port; }

private:
    int m_handle = -1;
    int m_port = 0;
};

} // namespace

TEST(SystemUtil, RunCommandCaptureCollectsOutputAndErrors)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // Standard error is collected together with standard output, in the order written.
    EXPECT_EQ(RunCommandCapture("echo out; echo err 1>&2", dir.path()), "out\nerr\n");
    // Shows the command runs in the given folder; trimmed removes the newline that pwd prints.
    EXPECT_EQ(RunCommandCapture("pwd", dir.path()).trimmed(), QDir(dir.path()).canonicalPath());
    // A failing command still answers what it wrote.
    EXPECT_EQ(RunCommandCapture("echo partial; exit 3", dir.path()), "partial\n");
    // The octal escapes are UTF-8 bytes, and the expected text shows the output is decoded as
    // UTF-8.
    EXPECT_EQ(RunCommandCapture("printf 'Gr\\303\\266\\303\\237e'", dir.path()), QString::fromUtf8("Größe"));
    // A command waiting for input gets end-of-file, not a hang.
    EXPECT_EQ(RunCommandCapture("cat; echo done", dir.path()), "done\n");
}

TEST(SystemUtil, RunCommandCaptureInMissingFolderAnswersEmpty)
{
    // A folder that does not exist gives an empty answer, and echo's output never appears.
    EXPECT_EQ(RunCommandCapture("echo never", "/no/such/folder/here"), "");
}

TEST(SystemUtil, IsPortListening)
{
    ListeningSocket listener;
    ASSERT_GT(listener.Port(), 0);
    // Once Close runs, the same port must read as not listening. Port 0 and 70000 (above the 65535
    // TCP maximum) are rejected.
    EXPECT_TRUE(IsPortListening(listener.Port()));
    listener.Close();
    EXPECT_FALSE(IsPortListening(listener.Port()));
    EXPECT_FALSE(IsPortListening(0));
    EXPECT_FALSE(IsPortListening(70000));
}

namespace {

// The search path of the process and the user's registry store, both
// private to the test.
class AddToUserPathTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        m_config = std::make_unique<ScopedEnvVar>("XDG_CONFIG_HOME", m_dir.filePath("config").toLocal8Bit());
        m_path = std::make_unique<ScopedEnvVar>("PATH", "/usr/bin:/bin");
    }

    // Answers "<no key>" when the Environment key cannot be opened, so a missing key can be told
    // apart from an empty value.
    static QString StoredPath()
    {
        TRegistry registry;
        return registry.OpenKey("\\Environment", false) ? registry.ReadString("Path") : QString("<no key>");
    }

    static void SetStoredPath(const QString &path)
    {
        TRegistry registry;
        ASSERT_TRUE(registry.OpenKey("\\Environment", true));
        registry.WriteString("Path", path);
    }

    QTemporaryDir m_dir;
    std::unique_ptr<ScopedEnvVar> m_config;
    std::unique_ptr<ScopedEnvVar> m_path;
};

} // namespace

// The folder is appended to PATH after a colon and to the stored Path. A trailing slash counts as
// the same folder. /usr/bin is already in PATH, so only the stored list gains it.
TEST_F(AddToUserPathTest, AddsAFolderOnce)
{
    AddToUserPath("/opt/db2/bin");
    EXPECT_EQ(qgetenv("PATH"), "/usr/bin:/bin:/opt/db2/bin");
    EXPECT_EQ(StoredPath(), "/opt/db2/bin");

    AddToUserPath("/opt/db2/bin");
    AddToUserPath("/opt/db2/bin/");
    AddToUserPath("/usr/bin");
    EXPECT_EQ(qgetenv("PATH"), "/usr/bin:/bin:/opt/db2/bin");
    EXPECT_EQ(StoredPath(), "/opt/db2/bin:/usr/bin");

    // Part of an entry is not the entry.
    AddToUserPath("/opt/db2");
    EXPECT_EQ(qgetenv("PATH"), "/usr/bin:/bin:/opt/db2/bin:/opt/db2");
    EXPECT_EQ(StoredPath(), "/opt/db2/bin:/usr/bin:/opt/db2");
}

// A folder already in the store is still added to PATH, and an empty PATH gets the folder with no
// leading colon.
TEST_F(AddToUserPathTest, ProcessAndStoredPathAreCheckedSeparately)
{
    SetStoredPath("/opt/client");
    AddToUserPath("/opt/client");
    EXPECT_EQ(qgetenv("PATH"), "/usr/bin:/bin:/opt/client");
    EXPECT_EQ(StoredPath(), "/opt/client");

    ScopedEnvVar emptyPath("PATH", "");
    AddToUserPath("/opt/other");
    EXPECT_EQ(qgetenv("PATH"), "/opt/other");
    EXPECT_EQ(StoredPath(), "/opt/client:/opt/other");
}

// A plain file named config, where the config folder belongs, makes storing fail. PATH has already
// been changed by the time AppException is thrown.
TEST_F(AddToUserPathTest, StoreFailureIsReportedAfterTheProcessPathIsSet)
{
    QFile blocker(m_dir.filePath("config"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    EXPECT_THROW(AddToUserPath("/opt/db2/bin"), AppException);
    EXPECT_EQ(qgetenv("PATH"), "/usr/bin:/bin:/opt/db2/bin");
}

// The scale is shared by the whole process. Setting 0 leaves it unchanged, and the last call puts
// 1.0 back so later tests see the default.
TEST(SystemUtil, ScreenScaleDefaultsToOneUntilReported)
{
    EXPECT_EQ(ScreenScale(), 1.0);
    SetScreenScale(1.5);
    EXPECT_EQ(ScreenScale(), 1.5);
    SetScreenScale(0);
    EXPECT_EQ(ScreenScale(), 1.5);
    SetScreenScale(1.0);
}

TEST(SystemUtil, SystemLanguageNameIsNamed)
{
    EXPECT_FALSE(SystemLanguageName().isEmpty());
}

// Only the running program's own path reports applicationVersion. Other files, missing ones, an
// empty name, and an empty application version all give x.x.x.x.
TEST(VersionUtil, OnlyTheRunningProgramHasAVersion)
{
    const QString previous = QCoreApplication::applicationVersion();
    const QString program = QCoreApplication::applicationFilePath();

    QCoreApplication::setApplicationVersion("2.3.4.5");
    EXPECT_EQ(VersionUtil::GetFileVersionText(program), "2.3.4.5");
    EXPECT_EQ(VersionUtil::GetFileVersionText("/bin/sh"), "x.x.x.x");
    EXPECT_EQ(VersionUtil::GetFileVersionText("/no/such/file"), "x.x.x.x");
    EXPECT_EQ(VersionUtil::GetFileVersionText(""), "x.x.x.x");

    QCoreApplication::setApplicationVersion("");
    EXPECT_EQ(VersionUtil::GetFileVersionText(program), "x.x.x.x");
    QCoreApplication::setApplicationVersion(previous);
}
