// The common file writer: name expansion, encodings with their marks,
// opening (folders, ".bak"), and write failures that must not pass as
// success. Written through the delimited-text writer, the simplest concrete
// file writer.
#include "FileWriterTestSupport.h"

#include "app/ScopedFileSizeLimit.h"
#include "engine/TxtWriter.h"
#include "schema/TableStruct.h"

#include <QDateTime>
#include <QStringDecoder>
#include <QStringEncoder>
#include <gtest/gtest.h>

using namespace filewriters;

namespace {

// A writer of bare values: no quotes, no separator, so a line is its text.
std::unique_ptr<TTxtWriter> PlainWriter(const QString &fileName, const QString &encoding = "UTF-8")
{
    // A null quote character turns quoting off, and a single field means no separator, so each
    // written line is just its text followed by CR LF.
    auto writer = std::make_unique<TTxtWriter>();
    writer->SetQuoteChar(QChar());
    writer->SetEncoding(encoding);
    writer->SetFieldNames({"A"});
    // SetFileName expands #..# parts; the names used with this helper have none, so they are used
    // as given.
    writer->SetFileName(fileName);
    return writer;
}

void WriteLine(TTxtWriter &writer, const QString &text)
{
    writer.NewRow();
    writer.SetValue(0, text);
    writer.Write();
}

class FileWriterTest : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }
    QString PathOf(const QString &name) const { return dir.path() + "/" + name; }

    QTemporaryDir dir;
};

// Tokens are matched in any case, and every occurrence is replaced with zero-padded digits. "#Mm#"
// is the month (03) while "#MI#" is the minute. Unknown tokens such as #x# and #yy#, and an empty
// ##, stay as they are.
TEST(FileNameExpansionTest, DateAndTimePartsInAnyCaseAndEveryOccurrence)
{
    const QDateTime moment(QDate(2024, 3, 5), QTime(7, 8, 9));
    struct Case
    {
        const char *nameTemplate;
        const char *expected;
    };
    const Case cases[] = {
        {"export_#yyyy##mm##dd#.sql", "export_20240305.sql"},
        {"/out/#YYYY#/#Mm#/log_#hh##MI##sS#.txt", "/out/2024/03/log_070809.txt"},
        {"#dd#-#dd#_#yyyy#", "05-05_2024"},
        {"plain.sql", "plain.sql"},
        {"keep #x# and #yy# and ##", "keep #x# and #yy# and ##"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(TFileWriter::ExpandFileName(c.nameTemplate, moment), QString(c.expected)) << c.nameTemplate;
    const QDateTime evening(QDate(999, 12, 31), QTime(23, 59, 58));
    // Year 999 is padded to four digits, giving "0999".
    EXPECT_EQ(TFileWriter::ExpandFileName("#yyyy##mm##dd##hh##mi##ss#", evening), QString("09991231235958"));
}

TEST(FileNameExpansionTest, SetFileNameKeepsTheTemplateAndExpandsWithTheCurrentTime)
{
    TTxtWriter writer;
    const QString nameTemplate = "/tmp/export_#yyyy##mm##dd#.sql";
    const QDate before = QDate::currentDate();
    writer.SetFileName(nameTemplate);
    const QDate after = QDate::currentDate();
    EXPECT_EQ(writer.GetFileNameTemplate(), nameTemplate);
    // The date is read both before and after SetFileName, because midnight may pass between the
    // expansion and the check.
    EXPECT_TRUE(writer.GetFileName() == "/tmp/export_" + before.toString("yyyyMMdd") + ".sql"
                || writer.GetFileName() == "/tmp/export_" + after.toString("yyyyMMdd") + ".sql")
        << writer.GetFileName().toStdString();
    EXPECT_EQ(writer.GetTargetDescription(), "To File: " + writer.GetFileName());
}

// InitBySourceTableStruct copies the table name, the field names, and only those data types the
// source actually defined.
TEST(FileWriterStructTest, TakesTableNameFieldsAndTypesFromTheSource)
{
    TTableStruct source;
    source.Table = "Orders";
    source.SetFieldNames({"ID", "NAME"});
    source.DataTypes.insert("ID", ftInteger);
    TTxtWriter writer;
    EXPECT_TRUE(writer.WantsSourceTableStruct());
    EXPECT_FALSE(writer.WantsSourceSample());
    writer.InitBySourceTableStruct(&source);
    EXPECT_EQ(writer.GetTableName(), QString("Orders"));
    EXPECT_EQ(writer.GetDestFields(), QStringList({"ID", "NAME"}));
    EXPECT_EQ(writer.GetFieldTypes().value("ID"), ftInteger);
    EXPECT_FALSE(writer.GetFieldTypes().contains("NAME"));
}

struct EncodingCase
{
    const char *encoding;
    QByteArray mark;
    // "é€x" + CR LF as the encoding writes it; empty for the locale's.
    QByteArray text;
};

class FileWriterEncodingTest : public ::testing::TestWithParam<EncodingCase>
{
};

// Two lines are written so the check shows the mark once at the start, not before each line.
TEST_P(FileWriterEncodingTest, MarkThenEveryTextInTheEncoding)
{
    const EncodingCase &c = GetParam();
    QTemporaryDir dir;
    const QString fileName = dir.path() + "/out.txt";
    const QString line = QString::fromUtf8("é€x");
    auto writer = PlainWriter(fileName, c.encoding);
    writer->BeforeWork();
    WriteLine(*writer, line);
    WriteLine(*writer, line);
    writer->AfterWork();

    QByteArray text = c.text;
    // An empty expected text stands for the system locale's encoding; the bytes are computed here
    // with QStringEncoder.
    if (text.isEmpty()) {
        QStringEncoder locale(QStringConverter::System);
        text = locale.encode(line + "\r\n");
    }
    EXPECT_EQ(TFileWriter::ByteOrderMark(c.encoding), c.mark);
    const QByteArray bytes = ReadBytes(fileName);
    EXPECT_EQ(bytes, c.mark + text + text);
    QStringDecoder decoder(TFileWriter::TextEncoding(c.encoding));
    // Decoding everything after the mark with TextEncoding's codec must give back both lines.
    EXPECT_EQ(QString(decoder.decode(bytes.mid(c.mark.size()))), line + "\r\n" + line + "\r\n");
}

const QByteArray Utf8Text("\xC3\xA9\xE2\x82\xAC\x78\r\n", 8);
const QByteArray Utf16LeText("\xE9\x00\xAC\x20\x78\x00\r\x00\n\x00", 10);
const QByteArray Utf16BeText("\x00\xE9\x20\xAC\x00\x78\x00\r\x00\n", 10);

// "UTF-8 (no mark)" and lower-case "utf-8" write the same bytes as "UTF-8". "Latin-1" and the
// empty name write the same bytes as "Unicode", but without its mark.
INSTANTIATE_TEST_SUITE_P(
    Encodings, FileWriterEncodingTest,
    ::testing::Values(EncodingCase{"ANSI", {}, {}}, EncodingCase{"UTF-8", {}, Utf8Text},
                      EncodingCase{"UTF-8 + BOM", QByteArray("\xEF\xBB\xBF", 3), Utf8Text},
                      EncodingCase{"Unicode", QByteArray("\xFF\xFE", 2), Utf16LeText},
                      EncodingCase{"Unicode Big Endian", QByteArray("\xFE\xFF", 2), Utf16BeText},
                      EncodingCase{"UTF-8 (no mark)", {}, Utf8Text}, EncodingCase{"utf-8", {}, Utf8Text},
                      EncodingCase{"Latin-1", {}, Utf16LeText}, EncodingCase{"", {}, Utf16LeText}));

// The first run writes the file. The second moves the previous file to ".bak", and the third, with
// no rows, empties the file while ".bak" holds only the second run's text.
TEST_F(FileWriterTest, OpeningCreatesTheFoldersAndKeepsThePreviousFileAsBak)
{
    const QString fileName = PathOf("a/b/c/out.txt");
    auto writer = PlainWriter(fileName);
    writer->BeforeWork();
    WriteLine(*writer, "first");
    writer->AfterWork();
    EXPECT_EQ(ReadBytes(fileName), QByteArray("first\r\n"));
    EXPECT_FALSE(QFile::exists(fileName + ".bak"));

    writer->BeforeWork();
    WriteLine(*writer, "second");
    writer->AfterWork();
    EXPECT_EQ(ReadBytes(fileName), QByteArray("second\r\n"));
    EXPECT_EQ(ReadBytes(fileName + ".bak"), QByteArray("first\r\n"));

    // Only one generation is kept; an open with no rows still starts afresh.
    writer->BeforeWork();
    writer->AfterWork();
    EXPECT_EQ(ReadBytes(fileName), QByteArray());
    EXPECT_EQ(ReadBytes(fileName + ".bak"), QByteArray("second\r\n"));
}

TEST_F(FileWriterTest, OpeningFailuresRaiseAndLeaveExistingFilesAlone)
{
    WriteBytes(PathOf("blocker"), "not a folder");
    QDir().mkpath(PathOf("folder/inside"));
    struct Case
    {
        QString fileName;
        QString expectedStart;
    };
    // "blocker" is a regular file, so no folder can be created through it. "folder" is an existing
    // folder and cannot be opened as a file. An empty name fails too.
    const QList<Case> cases = {
        {PathOf("blocker/sub/out.txt"), "Cannot create \"" + PathOf("blocker/sub") + "\""},
        {PathOf("blocker/out.txt"), "Cannot create \"" + PathOf("blocker") + "\""},
        {PathOf("folder"), "Cannot create file \"" + PathOf("folder") + "\"."},
        {QString(), "Cannot create file \"\"."},
    };
    for (const Case &c : cases) {
        auto writer = PlainWriter(c.fileName);
        const QString error = ErrorOf([&] { writer->BeforeWork(); });
        EXPECT_TRUE(error.startsWith(c.expectedStart)) << error.toStdString();
        EXPECT_FALSE(writer->IsOpen());
        // After a failed open the writer stays closed, and writing a row raises instead of passing
        // silently.
        EXPECT_FALSE(ErrorOf([&] { WriteLine(*writer, "x"); }).isEmpty());
    }
    EXPECT_EQ(ReadBytes(PathOf("blocker")), QByteArray("not a folder"));
    EXPECT_TRUE(QFileInfo(PathOf("folder/inside")).isDir());
    // A failed open neither overwrites the blocking file nor renames the folder to ".bak".
    EXPECT_FALSE(QFile::exists(PathOf("folder.bak")));
}

TEST_F(FileWriterTest, FlushHandsTheBytesToTheFileBeforeClosing)
{
    const QString fileName = PathOf("out.txt");
    auto writer = PlainWriter(fileName, "UTF-8 + BOM");
    writer->BeforeWork();
    WriteLine(*writer, "one");
    // Before Flush the file holds only the mark, so WriteLine buffers the row. WrittenSize counts
    // the mark: 3 bytes plus "one\r\n", 5 bytes, makes 8.
    EXPECT_EQ(ReadBytes(fileName), Utf8Bom);
    writer->Flush();
    EXPECT_EQ(ReadBytes(fileName), Utf8Bom + "one\r\n");
    EXPECT_EQ(writer->WrittenSize(), 8);
    writer->AfterWork();
}

// A disk that refuses bytes: the failure surfaces as an exception, at the
// latest when the file is closed, and the file holds whole blocks only.
TEST_F(FileWriterTest, RefusedWritesRaiseAndTheFileKeepsWholeBlocks)
{
    const QString small = PathOf("small.txt");
    {
        auto writer = PlainWriter(small);
        writer->BeforeWork();
        ScopedFileSizeLimit limit(10);
        // The 102-byte row stays buffered until AfterWork, where the write breaks the 10-byte
        // limit. The file is left empty and the writer closed, even though AfterWork raised.
        WriteLine(*writer, QString(100, 'x'));
        EXPECT_TRUE(ErrorOf([&] { writer->AfterWork(); }).startsWith("Cannot write file \"" + small + "\". "));
        EXPECT_FALSE(writer->IsOpen());
    }
    EXPECT_EQ(ReadBytes(small), QByteArray());

    const QString large = PathOf("large.txt");
    const QString line = QString(99, 'y');
    QByteArray expected;
    QString error;
    auto writer = PlainWriter(large);
    writer->BeforeWork();
    {
        // With a limit of one and a half buffers, the first full block fits and the second would
        // cross the limit. The file must end on whole blocks: at least one buffer, under the
        // limit, equal to WrittenSize and a prefix of the rows written.
        ScopedFileSizeLimit limit(TFlatFileWriter::BufferSize + TFlatFileWriter::BufferSize / 2);
        // The loop stops at the first row that raises. If 5000 rows of 101 bytes all pass, the
        // failure must surface in AfterWork instead.
        for (int row = 0; row < 5000 && error.isEmpty(); ++row) {
            error = ErrorOf([&] { WriteLine(*writer, line); });
            expected += line.toUtf8() + "\r\n";
        }
        if (error.isEmpty())
            error = ErrorOf([&] { writer->AfterWork(); });
    }
    EXPECT_TRUE(error.startsWith("Cannot write file \"" + large + "\". ")) << error.toStdString();
    const QByteArray bytes = ReadBytes(large);
    EXPECT_GE(bytes.size(), TFlatFileWriter::BufferSize);
    EXPECT_LT(bytes.size(), TFlatFileWriter::BufferSize + TFlatFileWriter::BufferSize / 2);
    EXPECT_EQ(bytes.size(), writer->WrittenSize());
    EXPECT_EQ(bytes, expected.left(bytes.size()));
    // A second AfterWork after the failure is not wrapped in ErrorOf, so it must not raise again.
    writer->AfterWork();
}

} // namespace
