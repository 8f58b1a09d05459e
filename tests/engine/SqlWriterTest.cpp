// The SQL script writer: one statement per row with the values as literals,
// the delete first for "Replace", a dated file name, and failures that end
// the item before the previous script is touched.
#include "FileWriterTestSupport.h"

#include "db/oracle/OracleDBClassInit.h"
#include "engine/SqlWriter.h"
#include "formats/FormatClassInit.h"
#include "formats/ScopedDefaultLocale.h"
#include "schema/TableStruct.h"

#include <QDate>
#include <gtest/gtest.h>

using namespace filewriters;

namespace {

// The head of every insert for S.T in the fixture's field order, with quoted names, a CRLF and a
// two-space indent before the values; each expected script adds its own value list and " ;\r\n"
// after it.
const QString Insert = "insert into \"S\".\"T\" (\"ID\",\"NAME\",\"BORN\") \r\n  values ";

// The target is an Oracle table S.T with an integer ID, a text NAME and a date BORN, and the
// writer writes UTF-8 against it; each test sets LoadType and a file name before it writes.
class SqlWriterTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // ASSERT in SetUp ends the test at once when no temporary folder could be made, so no test
        // writes outside it.
        ASSERT_TRUE(dir.isValid());
        // Both registrations run before SetKind("Oracle") on the next lines.
        RegisterFormatClasses();
        RegisterOracleDBClasses();
        target.SetKind("Oracle");
        target.Schema = "S";
        target.Table = "T";
        target.SetFieldNames({"ID", "NAME", "BORN"});
        target.DataTypes = {{"ID", ftInteger}, {"NAME", ftString}, {"BORN", ftDateTime}};
        // This format is what appears as the second argument of to_date in the expected scripts.
        target.DateFormats.SetValue("BORN", "YYYY-MM-DD");
        writer.SetEncoding("UTF-8");
        // The writer gets the target's address; writer is declared after target, so it is
        // destroyed first.
        writer.SetTableStruct(&target);
    }

    // One complete run: BeforeWork, then for each row NewRow, SetValue by column index and Write,
    // then AfterWork. Each call is a whole run, so one writer can serve several runs in a row.
    void WriteRows(const QList<QStringList> &rows)
    {
        writer.BeforeWork();
        for (const QStringList &row : rows) {
            writer.NewRow();
            for (int i = 0; i < row.size(); ++i)
                writer.SetValue(i, row.at(i));
            writer.Write();
        }
        writer.AfterWork();
    }

    // Holds the default locale at C for the fixture's life.
    ScopedDefaultLocale locale{QLocale::c()};
    QTemporaryDir dir;
    TTableStruct target;
    TSqlWriter writer;
};

TEST_F(SqlWriterTest, OneStatementPerRowAfterTheDeleteOfReplace)
{
    // Traced through the expected text: the quote in O'Neil is doubled, "(2)" is written as the
    // number 2, the CR and LF of "x\r\ny" each become a space, and 1899-12-30 becomes null.
    const QList<QStringList> rows = {{"1", "O'Neil", "2020-01-05"}, {"(2)", "x\r\ny", "1899-12-30"}};
    const QString inserts = Insert + "(1,'O''Neil',to_date('2020-01-05','YYYY-MM-DD')) ;\r\n" + Insert
        + "(2,'x  y',null) ;\r\n";
    struct Case
    {
        QString loadType;
        QString expected;
    };
    // "REPLACE" gives the same delete as "Replace", so the load type is matched without regard to
    // case; Update puts the UpdateKey column in the where clause and sets only the other columns.
    const QList<Case> cases = {
        {"Replace", "delete from \"S\".\"T\";\r\n" + inserts},
        {"REPLACE", "delete from \"S\".\"T\";\r\n" + inserts},
        {"Append", inserts},
        {"Update",
         "update \"S\".\"T\" set \"NAME\"='O''Neil',\"BORN\"=to_date('2020-01-05','YYYY-MM-DD')\r\nwhere \"ID\"=1 ;\r\n"
         "update \"S\".\"T\" set \"NAME\"='x  y',\"BORN\"=null\r\nwhere \"ID\"=2 ;\r\n"},
    };
    for (const Case &c : cases) {
        target.LoadType = c.loadType;
        target.UpdateKey = "ID";
        // Each load type writes its own file, so no run's output meets another's.
        writer.SetFileName(dir.path() + "/" + c.loadType + ".sql");
        WriteRows(rows);
        EXPECT_EQ(ReadBytes(writer.GetFileName()), c.expected.toUtf8()) << c.loadType.toStdString();
    }
    // After the runs the destination fields are the target's three names in their order.
    EXPECT_EQ(writer.GetDestFields(), QStringList({"ID", "NAME", "BORN"}));
}

TEST_F(SqlWriterTest, DatedScriptNameInNewFolders)
{
    target.LoadType = "Replace";
    // The date is read before and after the name is set, so the test holds when the run crosses
    // midnight.
    const QDate before = QDate::currentDate();
    // The #yyyy#, #mm# and #dd# parts are filled in when the name is set; the scripts/<year>
    // folders do not exist yet, and the write below must create them.
    writer.SetFileName(dir.path() + "/scripts/#yyyy#/export_#yyyy##mm##dd#.sql");
    const QDate after = QDate::currentDate();
    const auto nameOn = [&](const QDate &date) {
        return dir.path() + "/scripts/" + date.toString("yyyy") + "/export_" + date.toString("yyyyMMdd") + ".sql";
    };
    EXPECT_TRUE(writer.GetFileName() == nameOn(before) || writer.GetFileName() == nameOn(after))
        << writer.GetFileName().toStdString();
    // An empty BORN is written as null.
    WriteRows({{"7", "a", ""}});
    EXPECT_EQ(ReadBytes(writer.GetFileName()),
              ("delete from \"S\".\"T\";\r\n" + Insert + "(7,'a',null) ;\r\n").toUtf8());
}

// A script target without database types learns dates from the sample and
// numbers from the source's field types.
TEST_F(SqlWriterTest, SourceTypesAndSampleChooseTheLiterals)
{
    // This target has no DataTypes and no date formats, so every literal must come from the source
    // types and the sample.
    TTableStruct bare;
    bare.SetKind("Oracle");
    bare.Schema = "S";
    bare.Table = "T";
    bare.LoadType = "Append";
    bare.SetFieldNames({"D", "N", "C"});
    writer.SetTableStruct(&bare);
    TTableStruct source;
    source.Table = "SRC";
    source.SetFieldNames({"D", "N", "C"});
    source.DataTypes = {{"D", ftString}, {"N", ftInteger}, {"C", ftString}};
    writer.InitBySourceTableStruct(&source);
    ASSERT_TRUE(writer.WantsSourceSample());
    // Traced: D is text in the source but its samples read as dates in YYYY-MM-DD, so it gets
    // to_date; N is an integer in the source and goes bare as 12; C is text in the source and
    // stays quoted as '13' although its samples are numbers.
    writer.ReadSourceSample({{"2020-01-05", "7", "9"}, {"2020-02-06", "8", "10"}});
    writer.SetFileName(dir.path() + "/bare.sql");
    WriteRows({{"2021-03-04", "12", "13"}});
    EXPECT_EQ(ReadBytes(writer.GetFileName()),
              QByteArray("insert into \"S\".\"T\" (\"D\",\"N\",\"C\") \r\n"
                         "  values (to_date('2021-03-04','YYYY-MM-DD'),12,'13') ;\r\n"));
}

TEST_F(SqlWriterTest, FailuresRaiseAndKeepThePreviousScript)
{
    const QString fileName = dir.path() + "/out.sql";
    // This content must survive the failing runs below and end up in the .bak of the good run.
    WriteBytes(fileName, "previous");
    target.LoadType = "Update";
    target.UpdateKey = "MISSING";
    writer.SetFileName(fileName);
    // BeforeWork raises when the update key is not among the field names, before the old script is
    // renamed to .bak.
    EXPECT_TRUE(ErrorOf([&] { writer.BeforeWork(); }).contains("the update key \"MISSING\""));
    EXPECT_EQ(ReadBytes(fileName), QByteArray("previous"));
    EXPECT_FALSE(QFile::exists(fileName + ".bak"));

    target.LoadType = "Append";
    // A plain file named blocker stands where the folder must go, so BeforeWork cannot create the
    // script's folder.
    WriteBytes(dir.path() + "/blocker", "file");
    writer.SetFileName(dir.path() + "/blocker/out.sql");
    EXPECT_TRUE(ErrorOf([&] { writer.BeforeWork(); }).startsWith("Cannot create \""));

    // A value that is no number fails its row only.
    writer.SetFileName(fileName);
    writer.BeforeWork();
    writer.NewRow();
    // ID is an integer column, so "abc" raises in SetValue; the next NewRow starts a fresh row and
    // the run goes on.
    EXPECT_EQ(ErrorOf([&] { writer.SetValue(0, "abc"); }), "'abc' is not a valid floating point value");
    writer.NewRow();
    writer.SetValue(0, "5");
    writer.SetValue(1, "b");
    // The text "null" is written as the null literal.
    writer.SetValue(2, "null");
    writer.Write();
    writer.AfterWork();
    EXPECT_EQ(ReadBytes(fileName), (Insert + "(5,'b',null) ;\r\n").toUtf8());
    // Only once a run succeeds does the old content move to .bak.
    EXPECT_EQ(ReadBytes(fileName + ".bak"), QByteArray("previous"));
}

} // namespace
