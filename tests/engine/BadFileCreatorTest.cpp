// The rejected-row file: its lines, its place, ".bak" and removal, unsafe
// table names, and rows that cannot reach the file, which are logged at
// Error level and counted instead of being dropped without a word.
#include "FileWriterTestSupport.h"

#include "app/ScopedFileSizeLimit.h"
#include "engine/BadFileCreator.h"
#include "schema/LogCapture.h"

#include <QDirIterator>
#include <gtest/gtest.h>

using namespace filewriters;

namespace {

class BadFileCreatorTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(home.IsValid()) << FileUtil::DocumentsFolder().toStdString();
        errors.SetErrorLevel();
    }

    QString Folder() const { return FileUtil::DocumentsFolder() + "/Lumenbridge"; }

    // One item: the rows at the given positions are rejected.
    void RunItem(TMemoryRowsReader &reader, const QList<int> &rejected)
    {
        creator.Setup(&reader);
        creator.StartCreate();
        reader.Open();
        for (int row = 0; reader.HasNext(); ++row, reader.Next()) {
            if (rejected.contains(row))
                creator.AddRow();
        }
        creator.Finish();
    }

    // Every file below the temporary home, relative to it.
    QStringList FilesUnderHome() const
    {
        QStringList files;
        QDirIterator it(home.Path(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (it.hasNext())
            files << it.next().mid(home.Path().size() + 1);
        files.sort();
        return files;
    }

    ScopedHome home;
    LogCapture errors;
    TBadFileCreator creator;
};

TEST_F(BadFileCreatorTest, RejectedRowsBecomeQuotedLinesAfterTheMark)
{
    TMemoryRowsReader reader({"ID", "NOTE", "X"},
                             {{"1", "", "x"}, {"2", "ok", "y"}, {"He said \"hi\"\r\nbye", "2", "3"}});
    creator.Setup(&reader);
    creator.StartCreate();
    reader.Open();
    creator.AddRow();
    reader.Next();
    reader.Next();
    creator.AddRow();
    // Rows the target refused after the reader moved on come as texts.
    creator.AddValues({"late", "a,b", "c"});
    creator.AddValues({"short"});
    creator.Finish();

    EXPECT_EQ(creator.FileName(), Folder() + "/orders_bad.csv");
    EXPECT_TRUE(creator.HasRows());
    EXPECT_EQ(creator.MissingRows(), 0);
    EXPECT_EQ(ReadBytes(creator.FileName()), Utf8Bom + "\"1\",\"\",\"x\"\r\n"
                                                       "\"He said \"\"hi\"\" bye\",\"2\",\"3\"\r\n"
                                                       "\"late\",\"a,b\",\"c\"\r\n"
                                                       "\"short\",\"\",\"\"\r\n");
    EXPECT_TRUE(errors.messages.isEmpty()) << errors.messages.join("\n").toStdString();
}

TEST_F(BadFileCreatorTest, FileSourcesGetTheHeaderLine)
{
    TMemoryRowsReader reader({"A", "B"}, {{"1", "2"}});
    reader.SetHeaderRow(true);
    RunItem(reader, {0});
    EXPECT_EQ(ReadBytes(creator.FileName()), Utf8Bom + "\"A\",\"B\"\r\n\"1\",\"2\"\r\n");
}

// A second run with rejected rows keeps the first run's file as ".bak"; a
// run without any leaves no rejected-row file, only the older ".bak".
TEST_F(BadFileCreatorTest, SecondRunKeepsBakAndCleanRunLeavesNoFile)
{
    TMemoryRowsReader first({"V"}, {{"first"}});
    TMemoryRowsReader second({"V"}, {{"second"}});
    const QString fileName = Folder() + "/orders_bad.csv";
    RunItem(first, {0});
    EXPECT_EQ(ReadBytes(fileName), Utf8Bom + "\"first\"\r\n");
    RunItem(second, {0});
    EXPECT_EQ(ReadBytes(fileName), Utf8Bom + "\"second\"\r\n");
    EXPECT_EQ(ReadBytes(fileName + ".bak"), Utf8Bom + "\"first\"\r\n");

    RunItem(second, {});
    EXPECT_FALSE(creator.HasRows());
    EXPECT_FALSE(QFile::exists(fileName));
    EXPECT_EQ(ReadBytes(fileName + ".bak"), Utf8Bom + "\"first\"\r\n");

    // An item whose rows all failed to reach the file leaves none either.
    TMemoryRowsReader failing({"V"}, {{"x"}});
    failing.SetFailingColumn(0);
    RunItem(failing, {0});
    EXPECT_FALSE(creator.HasRows());
    EXPECT_EQ(creator.MissingRows(), 1);
    EXPECT_FALSE(QFile::exists(fileName));
    EXPECT_TRUE(errors.Contains("Write bad file error: value cannot be read"));
    EXPECT_EQ(FilesUnderHome(), QStringList({"Documents/Lumenbridge/orders_bad.csv.bak"}));
}

TEST_F(BadFileCreatorTest, FallsBackToTheDocumentsFolderWhenTheFileCannotBeCreated)
{
    WriteBytes(home.Path() + "/blocker", "a file where a folder must be");
    TMemoryRowsReader reader({"V"}, {{"kept"}});
    reader.SetBadFileName(home.Path() + "/blocker/sub/orders_bad.csv");
    RunItem(reader, {0});
    EXPECT_EQ(creator.FileName(), Folder() + "/orders_bad.csv");
    EXPECT_EQ(ReadBytes(creator.FileName()), Utf8Bom + "\"kept\"\r\n");
    EXPECT_EQ(creator.MissingRows(), 0);
    EXPECT_TRUE(errors.Contains("Create bad file error: Cannot create \"" + home.Path() + "/blocker/sub\""));
    EXPECT_EQ(ReadBytes(home.Path() + "/blocker"), QByteArray("a file where a folder must be"));
}

// Neither the reader's name nor the fallback folder can be created: every
// rejected row is logged at Error level and counted as missing.
TEST_F(BadFileCreatorTest, RowsThatCannotBeWrittenAreLoggedAndCounted)
{
    WriteBytes(Folder(), "a file where the folder must be");
    TMemoryRowsReader reader({"A", "B"}, {{"1", "2"}, {"3", "4"}, {"5", "6"}});
    creator.Setup(&reader);
    creator.StartCreate();
    reader.Open();
    creator.AddRow();
    reader.Next();
    creator.AddRow();
    creator.AddValues({"7", "8"});
    EXPECT_EQ(creator.MissingRows(), 3);
    EXPECT_FALSE(creator.HasRows());
    creator.Finish();
    EXPECT_EQ(creator.MissingRows(), 3);
    EXPECT_TRUE(errors.Contains("Create bad file error: Cannot create \"" + Folder() + "\""));
    EXPECT_GE(errors.messages.size(), 3);
    for (const QString &message : errors.messages)
        EXPECT_TRUE(message.startsWith(LogLevelTag(TLogLevel::Error))) << message.toStdString();
    EXPECT_EQ(ReadBytes(Folder()), QByteArray("a file where the folder must be"));

    // A new item starts its own count.
    creator.StartCreate();
    EXPECT_EQ(creator.MissingRows(), 0);

    // Without a reader there is no file to write to.
    TBadFileCreator unset;
    unset.StartCreate();
    unset.AddRow();
    unset.AddValues({"x"});
    unset.Finish();
    EXPECT_EQ(unset.MissingRows(), 2);
}

// A disk that refuses bytes: the rows that fit are in the file whole, the
// others are counted and logged.
TEST_F(BadFileCreatorTest, RefusedWritesCountTheRowsNotInTheFile)
{
    QList<QStringList> rows;
    for (int i = 0; i < 10; ++i)
        rows.append({QString("r%1").arg(i, 3, 10, QChar('0'))});
    TMemoryRowsReader reader({"V"}, rows);
    // The mark and five lines of 8 bytes fit, the sixth only in part.
    {
        ScopedFileSizeLimit limit(3 + 5 * 8 + 4);
        RunItem(reader, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9});
    }
    EXPECT_EQ(creator.MissingRows(), 5);
    EXPECT_TRUE(creator.HasRows());
    EXPECT_EQ(ReadBytes(creator.FileName()), Utf8Bom + "\"r000\"\r\n\"r001\"\r\n\"r002\"\r\n\"r003\"\r\n\"r004\"\r\n");
    EXPECT_EQ(errors.messages.size(), 5);
    EXPECT_TRUE(errors.Contains("Write bad file error: Cannot write file \"" + creator.FileName() + "\". "));
}

TEST_F(BadFileCreatorTest, UnsafeTableNamesStayInsideTheFolder)
{
    struct Case
    {
        QString table;
        QString expectedFile;
    };
    const QList<Case> cases = {
        {"../../escape", ".._.._escape_bad.csv"},
        {"a/b", "a_b_bad.csv"},
        {"C:\\temp\\x", "c__temp_x_bad.csv"},
        {"x:y*z?<>|\"", "x_y_z______bad.csv"},
        {"tab\tnew\nline\x7f", "tab_new_line__bad.csv"},
        {QString::fromUtf8("Größe Ü"), QString::fromUtf8("größe ü_bad.csv")},
    };
    for (const Case &c : cases) {
        TMemoryRowsReader reader({"V"}, {{"v"}}, c.table);
        RunItem(reader, {0});
        EXPECT_EQ(creator.FileName(), Folder() + "/" + c.expectedFile) << c.table.toStdString();
        EXPECT_TRUE(QFile::exists(creator.FileName())) << c.table.toStdString();
    }
    QStringList expected;
    for (const Case &c : cases)
        expected << "Documents/Lumenbridge/" + c.expectedFile;
    expected.sort();
    EXPECT_EQ(FilesUnderHome(), expected);

    // A reader that joins with backslashes lands in the same folder.
    TMemoryRowsReader backslashes({"V"}, {{"v"}});
    backslashes.SetBadFileName(FileUtil::DocumentsFolder() + "\\Lumenbridge\\..\\up_bad.csv");
    RunItem(backslashes, {0});
    EXPECT_EQ(creator.FileName(), Folder() + "/.._up_bad.csv");

    // A name outside the documents folder keeps its folder; only its last
    // part is made safe.
    TMemoryRowsReader elsewhere({"V"}, {{"v"}});
    elsewhere.SetBadFileName(home.Path() + "/data/in:put\x01_bad.csv");
    RunItem(elsewhere, {0});
    EXPECT_EQ(creator.FileName(), home.Path() + "/data/in_put__bad.csv");
}

} // namespace
