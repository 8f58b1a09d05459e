/*
 * Tests the log-file writers. AppendLogLine opens the named file, creates it if needed, and
 * appends one line made of a bracketed timestamp, the text and a CRLF, written as UTF-8. It raises
 * AppException when the file cannot be opened. TFileLogAppender writes level-tagged messages
 * through it when attached to a logger at a chosen level, and drops messages when it has no file
 * name. The fixture gives each test a fresh temporary folder.
 */
#include "app/AppException.h"
#include "app/FileLogAppender.h"
#include "app/Logger.h"

#include <QFile>
#include <QRegularExpression>
#include <QStringList>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <thread>

namespace {

QByteArray FileBytes(const QString &fileName)
{
    QFile file(fileName);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// Matches a bracketed date, a time whose milliseconds follow a third colon, and a trailing space.
const QString TimeStamp = "\\[\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d:\\d{3}\\] ";

class FileLogTest : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(m_dir.isValid()); }
    QString path(const QString &name) const { return m_dir.filePath(name); }
    QTemporaryDir m_dir;
};

} // namespace

TEST_F(FileLogTest, AppendLogLineCreatesThenAppends)
{
    const QString fileName = path("run.log");
    AppendLogLine(fileName, "first");
    // Non-ASCII text must read back unchanged through UTF-8 decoding.
    AppendLogLine(fileName, QString::fromUtf8("zweite Größe"));
    const QString text = QString::fromUtf8(FileBytes(fileName));
    const QRegularExpression expected("^" + TimeStamp + "first\r\n" + TimeStamp + QString::fromUtf8("zweite Größe\r\n$"));
    EXPECT_TRUE(expected.match(text).hasMatch()) << text.toStdString();
}

TEST_F(FileLogTest, AppendLogLineKeepsWhatIsThere)
{
    const QString fileName = path("old.log");
    {
        QFile file(fileName);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("earlier run\r\n");
    }
    AppendLogLine(fileName, "next");
    EXPECT_TRUE(FileBytes(fileName).startsWith("earlier run\r\n["));
    EXPECT_TRUE(FileBytes(fileName).endsWith("] next\r\n"));
}

TEST_F(FileLogTest, AppendLogLineOnAFileThatCannotBeOpenedRaises)
{
    // A missing folder, a folder path and an empty name each raise AppException, with a message
    // that begins with the quoted name.
    const QString cases[] = {path("no/such/folder/x.log"), m_dir.path(), ""};
    for (const QString &fileName : cases) {
        try {
            AppendLogLine(fileName, "lost");
            ADD_FAILURE() << "no exception for " << fileName.toStdString();
        } catch (const AppException &e) {
            EXPECT_TRUE(e.message().startsWith("Cannot open log file \"" + fileName + "\"")) << e.what();
        }
    }
}

TEST_F(FileLogTest, ConcurrentWritersNeverInterleave)
{
    const QString fileName = path("shared.log");
    const QString longText = QString(3000, 'a');
    auto writer = [&](const QString &text) {
        for (int i = 0; i < 200; ++i)
            AppendLogLine(fileName, text);
    };
    std::thread one(writer, longText);
    std::thread two(writer, QString(3000, 'b'));
    one.join();
    two.join();

    const QStringList lines = QString::fromUtf8(FileBytes(fileName)).split("\r\n");
    // Two threads write 200 lines each, and the file ends in CRLF, so the split gives 400 lines
    // plus one empty piece; each line must be whole and made of a single letter.
    ASSERT_EQ(lines.size(), 401);
    const QRegularExpression line("^" + TimeStamp + "(a{3000}|b{3000})$");
    for (int i = 0; i < 400; ++i)
        ASSERT_TRUE(line.match(lines.at(i)).hasMatch()) << "line " << i;
    EXPECT_EQ(lines.last(), "");
}

TEST_F(FileLogTest, FileAppenderWritesTaggedMessagesAtItsLevel)
{
    const QString fileName = path("cmdline.log");
    TLogger logger("FileLogTest");
    TFileLogAppender appender(fileName);
    appender.SetInfoLevel();
    logger.AddAppender(&appender);
    // An info-level appender drops debug messages but writes info and error messages.
    logger.Debug("hidden");
    logger.Info("shown");
    logger.Error("failed");
    const QString text = QString::fromUtf8(FileBytes(fileName));
    const QRegularExpression expected("^" + TimeStamp + "\\[info\\]\tshown\r\n" + TimeStamp + "\\[error\\]\tfailed\r\n$");
    EXPECT_TRUE(expected.match(text).hasMatch()) << text.toStdString();
}

TEST_F(FileLogTest, FileAppenderWithoutNameDropsMessages)
{
    TLogger logger("FileLogTest.unnamed");
    // With an empty name, messages are dropped without raising, unlike AppendLogLine called with
    // an empty name.
    TFileLogAppender appender("");
    logger.AddAppender(&appender);
    EXPECT_NO_THROW(logger.Error("dropped"));
}
