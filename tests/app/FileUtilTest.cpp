/*
 * Tests the FileUtil helpers: safe file names, the user's standard folders, CRLF text writing,
 * text reading guided by byte-order marks, folder creation and base names. Before each fixture
 * test, HOME and XDG_CONFIG_HOME are set to paths under a fresh temporary folder, so every
 * expected path is built from home() or config() and the real profile is never touched. The plain
 * TEST cases need no environment and no files.
 */
#include "app/AppException.h"
#include "app/FileUtil.h"
#include "ScopedEnvVar.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <memory>

using namespace FileUtil;

namespace {

// Reads a whole file. A file that cannot be opened gives the marker "<missing>", so a missing file
// never compares equal to an empty one.
QByteArray FileBytes(const QString &fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return "<missing>";
    return file.readAll();
}

// Opening WriteOnly truncates the file, so any earlier content is replaced rather than partly
// kept.
void PutFileBytes(const QString &fileName, const QByteArray &bytes)
{
    QFile file(fileName);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// The user's folders point into a temporary folder for the test's lifetime.
class FileUtilTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        // SetUp creates neither folder; home and config are only paths. Tests therefore see both
        // folders as missing until the code under test makes them.
        m_home = std::make_unique<ScopedEnvVar>("HOME", home().toLocal8Bit());
        m_config = std::make_unique<ScopedEnvVar>("XDG_CONFIG_HOME", config().toLocal8Bit());
    }

    QString path(const QString &name) const { return m_dir.filePath(name); }
    QString home() const { return path("home"); }
    QString config() const { return path("config"); }

    // Declared before the two variables, so it is destroyed after them. The environment is put
    // back before the temporary folder is removed.
    QTemporaryDir m_dir;
    std::unique_ptr<ScopedEnvVar> m_home;
    std::unique_ptr<ScopedEnvVar> m_config;
};

TEST(FileUtil, SafeFileNameReplacesUnsafeCharactersAndDotNames)
{
    struct Case
    {
        QString name;
        QString expected;
    };
    // Each unsafe character becomes one underscore, so the length stays the same: "*?\"<>|" gives
    // six underscores. A name made only of dots is replaced, and so is the empty name, while a
    // name that merely starts with dots is kept. The length argument 5 keeps the embedded NUL,
    // where a plain literal would end. The control character U+0085 is replaced as well.
    const QList<Case> cases = {
        {"orders_bad.csv", "orders_bad.csv"}, {"..", "__"}, {".", "_"}, {"", "_"},
        {"a/b\\c", "a_b_c"}, {"x:y", "x_y"}, {QString::fromUtf8("nul\0l", 5), "nul_l"}, {QString::fromUtf8("\u0085x"), "_x"},
        {"..hidden", "..hidden"}, {"*?\"<>|", "______"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(FileUtil::SafeFileName(c.name), c.expected) << c.name.toStdString();
}

} // namespace

TEST_F(FileUtilTest, UserFoldersComeFromTheStandardLocations)
{
    // The app data folder is XDG_CONFIG_HOME itself, and Documents sits directly under HOME.
    EXPECT_EQ(AppDataFolder(), config());
    EXPECT_EQ(DocumentsFolder(), home() + "/Documents");

    // The override lasts for the rest of this test and shows that a trailing slash on the variable
    // is dropped from the answer.
    ScopedEnvVar trailing("XDG_CONFIG_HOME", (config() + "/").toLocal8Bit());
    EXPECT_EQ(AppDataFolder(), config());
}

TEST_F(FileUtilTest, UserDataFolderIsCreatedAndEndsWithSeparator)
{
    // The folder is created on demand, including the config folder above it. Asking again gives
    // the same answer, and the exception log sits inside the folder.
    const QString folder = UserDataFolder("Lumenbridge");
    EXPECT_EQ(folder, config() + "/Lumenbridge/");
    EXPECT_TRUE(QFileInfo(folder).isDir());
    EXPECT_EQ(UserDataFolder("Lumenbridge"), folder);
    EXPECT_EQ(ExceptionLogName("Lumenbridge"), config() + "/Lumenbridge/exception.log");
}

TEST_F(FileUtilTest, UserDataFolderThatCannotBeCreatedIsReported)
{
    // A plain file at the config path makes creating the folder below it fail. The message quotes
    // the folder without its trailing separator.
    PutFileBytes(config(), "a file where the folder should be");
    try {
        UserDataFolder("Lumenbridge");
        FAIL() << "no exception";
    } catch (const AppException &e) {
        EXPECT_EQ(e.message(), "Cannot create \"" + config() + "/Lumenbridge\"");
    }
}

TEST_F(FileUtilTest, WriteTextFileEndsEveryLineWithCrLf)
{
    struct Case {
        QString text;
        QByteArray bytes;
    };
    // Every line break becomes CRLF, whether it was LF, CRLF or a lone CR, and the last line gets
    // one too. Empty text writes no bytes at all, and text is written as UTF-8.
    const Case cases[] = {
        {"one line", "one line\r\n"},
        {"a\nb", "a\r\nb\r\n"},
        {"a\r\nb\r\n", "a\r\nb\r\n"},
        {"a\rb\n\nc", "a\r\nb\r\n\r\nc\r\n"},
        {"", ""},
        {QString::fromUtf8("Größe"), "Gr\xc3\xb6\xc3\x9f" "e\r\n"},
    };
    const QString fileName = path("out.txt");
    // The file starts out 100 bytes long, so each case also shows that old content past the new
    // text is cut off.
    PutFileBytes(fileName, QByteArray(100, 'x'));
    for (const Case &c : cases) {
        WriteTextFile(c.text, fileName);
        EXPECT_EQ(FileBytes(fileName), c.bytes) << c.text.toStdString();
    }
}

TEST_F(FileUtilTest, WriteTextFileWithoutNameDoesNothing)
{
    // An empty file name is a quiet no-op, not an error.
    EXPECT_NO_THROW(WriteTextFile("text", ""));
}

TEST_F(FileUtilTest, ReadTextFileHonoursByteOrderMarks)
{
    struct Case {
        QByteArray bytes;
        QString text;
    };
    // A byte-order mark selects UTF-8, UTF-16LE or UTF-16BE and is not part of the returned text.
    // Without a mark, valid UTF-8 is read as UTF-8. Line ends are returned exactly as stored.
    const Case cases[] = {
        {"plain\r\ntext", "plain\r\ntext"},
        {"Gr\xc3\xb6\xc3\x9f" "e", QString::fromUtf8("Größe")},
        {"\xef\xbb\xbf" "bom", "bom"},
        {QByteArray("\xff\xfe" "A\0\xe4\0", 6), QString::fromUtf8("Aä")},
        {QByteArray("\xfe\xff\0A\0\xe4", 6), QString::fromUtf8("Aä")},
        {"", ""},
        // Not UTF-8: a single-byte code page, every byte kept.
        {"Caf\xe9 \xc3", QString::fromUtf8("Café Ã")},
    };
    const QString fileName = path("in.txt");
    for (const Case &c : cases) {
        PutFileBytes(fileName, c.bytes);
        EXPECT_EQ(ReadTextFile(fileName), c.text) << c.bytes.toHex().toStdString();
    }
}

TEST_F(FileUtilTest, ReadTextFileFailuresNameTheFile)
{
    const QString missing = path("missing.txt");
    try {
        ReadTextFile(missing);
        FAIL() << "no exception";
    } catch (const AppException &e) {
        // Only the start of the message is fixed, so the reason after the quoted name may vary.
        EXPECT_TRUE(e.message().startsWith("Cannot open file \"" + missing + "\"")) << e.what();
    }
    // Passing a folder as the file also raises.
    EXPECT_THROW(ReadTextFile(m_dir.path()), AppException);
}

TEST_F(FileUtilTest, TryWriteTextFileAnswersTheFailure)
{
    const QString writable = path("probe.txt");
    // Success answers with an empty string and leaves an empty file behind.
    EXPECT_EQ(TryWriteTextFile(writable), "");
    EXPECT_EQ(FileBytes(writable), "");
    // The probed files are session files, which may hold stored passwords.
    EXPECT_EQ(QFileInfo(writable).permissions() & 0x0777, QFileDevice::ReadUser | QFileDevice::WriteUser);

    // A file inside a folder that does not exist cannot be created. The answer is the error text
    // instead of an exception, and no file is left behind.
    const QString inMissingFolder = path("no/such/folder/probe.txt");
    const QString message = TryWriteTextFile(inMissingFolder);
    EXPECT_TRUE(message.startsWith("Cannot create file \"" + inMissingFolder + "\"")) << message.toStdString();
    EXPECT_FALSE(QFile::exists(inMissingFolder));
}

TEST_F(FileUtilTest, ForceFoldersCreatesEveryMissingLevel)
{
    // Backslashes count as separators, so this Windows-style path creates the same three levels as
    // a slash path would.
    ForceFolders(m_dir.path() + "\\one\\two\\three");
    EXPECT_TRUE(QFileInfo(path("one/two/three")).isDir());

    ForceFolders(path("one/two/four/five"));
    EXPECT_TRUE(QFileInfo(path("one/two/four/five")).isDir());

    // An existing folder and an empty path are accepted quietly. A regular file in the way of a
    // level raises.
    EXPECT_NO_THROW(ForceFolders(path("one/two/three")));
    EXPECT_NO_THROW(ForceFolders(""));

    PutFileBytes(path("one/file"), "x");
    EXPECT_THROW(ForceFolders(path("one/file/below")), AppException);
}

TEST(FileUtil, FileBaseName)
{
    struct Case {
        QString path;
        QString baseName;
    };
    // Both kinds of separator end the folder part, and only the last extension is removed. A dot
    // inside a folder name is not treated as an extension.
    const Case cases[] = {
        {"/data/sessions/load.uld", "load"},
        {"C:\\data\\sessions\\load.uld", "load"},
        {"load", "load"},
        {"archive.tar.gz", "archive.tar"},
        // The extension is cut at the end, not where its text first occurs.
        {"x.tx.t", "x.tx"},
        {"/folder.d/name", "name"},
        {"", ""},
    };
    for (const Case &c : cases)
        EXPECT_EQ(FileBaseName(c.path), c.baseName) << c.path.toStdString();
}
