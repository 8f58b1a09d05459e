// The reasons file's cells taken from a rejected row's description: the
// source row, the column, the reason without the statement and value
// lines, and the code the database (or the dry run) gave.
#include "db/access/DbException.h"
#include "engine/RejectReasonsFile.h"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

struct TDescriptionCase
{
    const char *Name;
    QString Description;
    QString Row;
    QString Column;
    QString Text;
    QString Code;
};

const QString CrLf = QStringLiteral("\r\n");

QString WriteError(const QString &message)
{
    return "Write Data Error, at: Row 7" + CrLf + "Col: 0  Value: 7  Length: 1" + CrLf
        + "insert into t (id, name) values (:id, :name)" + CrLf + message;
}

class ParseDescriptionTest : public ::testing::TestWithParam<TDescriptionCase>
{
};

TEST_P(ParseDescriptionTest, TakesRowColumnTextAndCode)
{
    const TDescriptionCase &c = GetParam();
    const TRejectReasonsFile::TReason reason = TRejectReasonsFile::ParseDescription(c.Description, {"id", "name"});
    EXPECT_EQ(reason.SourceRow, c.Row);
    EXPECT_EQ(reason.Column, c.Column);
    EXPECT_EQ(reason.Text, c.Text);
    EXPECT_EQ(reason.Code, c.Code);
}

INSTANTIATE_TEST_SUITE_P(
    Descriptions, ParseDescriptionTest,
    ::testing::Values(
        // SQLite: the extended result code as native code.
        TDescriptionCase{"Sqlite",
                         WriteError(DbException("NOT NULL constraint failed: t.name", "23000", 1299).messageWithCode()),
                         "7", "name", "NOT NULL constraint failed: t.name", "23000 (1299)"},
        // A server's SQLSTATE without a native code (libpq).
        TDescriptionCase{"SqlStateOnly",
                         WriteError(DbException("ERROR: value too long for type character varying(10)", "22001")
                                        .messageWithCode()),
                         "7", "", "ERROR: value too long for type character varying(10)", "22001"},
        // An ODBC driver's records, each with its codes: the first is the row's.
        TDescriptionCase{"OdbcRecords",
                         WriteError("ERROR: null value in column \"name\" violates not-null constraint"
                                    + DbException::CodeSuffix("23502", 7) + CrLf + "Error while executing the query"
                                    + DbException::CodeSuffix("HY000", 1)),
                         "7", "name",
                         "ERROR: null value in column \"name\" violates not-null constraint Error while executing the query",
                         "23502 (7)"},
        // The dry run's own reasons.
        TDescriptionCase{"DryRun", WriteError("Column name: NULL in a NOT NULL column (SQLSTATE 23502)"), "7", "name",
                         "NULL in a NOT NULL column", "23502"},
        // No code at all: the writer refused the value itself.
        TDescriptionCase{"NoCode",
                         "Set Value Error, at Row 9, Col: 1 [qty], Value: abc" + CrLf + "Set value to field qty" + CrLf
                             + "'abc' is not a valid integer value",
                         "9", "qty", "'abc' is not a valid integer value", ""},
        // An SQLSTATE in a value line is the row's data, not the answer.
        TDescriptionCase{"CodeInValue",
                         "Write Data Error, at: Row 3" + CrLf + "Col: 1  Value: (SQLSTATE 99999)  Length: 16" + CrLf
                             + "The row was not written.",
                         "3", "", "The row was not written.", ""},
        // Lines ended either way, empty ones among them.
        TDescriptionCase{"LineEnds",
                         QStringLiteral("Write Data Error, at: Row 4\n\r\nvalue too long (SQLSTATE 22001)\r\n\nfor varchar(3)\n"),
                         "4", "", "value too long for varchar(3)", "22001"}),
    [](const ::testing::TestParamInfo<TDescriptionCase> &info) { return std::string(info.param.Name); });

// A line starting "Column NAME: " names the column, found without a
// pattern; the pattern it stands for gives the same name on every shape of
// line around it.
TEST(RejectReasonsFileTest, TheColumnOfALineStartingWithItIsThePatternsColumn)
{
    const QRegularExpression pattern(QStringLiteral(R"(^Column ([^:]+): )"), QRegularExpression::MultilineOption);
    const QStringList descriptions = {
        "Column name: NULL",
        "Write Data Error, at: Row 7\r\nColumn qty: out of range",
        "Row 1\nColumn a\nb: spans a line",
        "Row 1\nColumn : no name\nColumn b: second",
        "Row 1\nColumn a:b no blank\nColumn c: after",
        "Row 1\nColumn a:: doubled",
        "Row 1\n Column a: indented",
        "Row 1\rColumn a: after a lone CR",
        "Row 1\n\nColumn last: ",
        "Row 1\nColumn last:",
        "Column first: one\nColumn second: two",
        "Column ",
        "",
        "no column here",
        "Row 1\nColumn é ü: accents",
    };
    for (const QString &description : descriptions) {
        SCOPED_TRACE(description.toStdString());
        EXPECT_EQ(TRejectReasonsFile::ParseDescription(description, {}).Column, pattern.match(description).captured(1));
    }
}

// Each cell quoted, a quote in it doubled, a line break in it a blank: one
// line per rejected row whatever its values hold.
TEST(RejectReasonsFileTest, WritesOneQuotedLinePerRejectedRow)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString badFile = dir.filePath("orders_bad.csv");
    TRejectReasonsFile reasons;
    reasons.Open(badFile, {"id", "name"}, {0, 1});
    reasons.AddRow({"7", "say \"hi\""});
    reasons.TakeReason(WriteError("Column name: NULL in a NOT NULL column (SQLSTATE 23502)"));
    reasons.AddRow({"8", "two" + CrLf + "lines"});
    reasons.TakeReason("Write Data Error, at: Row 8" + CrLf + "first\rsecond (SQLSTATE 22001)");
    reasons.Close(false);
    QFile file(TRejectReasonsFile::FileNameFor(badFile));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(file.readAll()),
              "\"BadFileRow\",\"SourceRow\",\"Key\",\"Column\",\"Reason\",\"Code\"" + CrLf
                  + "\"1\",\"7\",\"id=7, name=say \"\"hi\"\"\",\"name\",\"NULL in a NOT NULL column\",\"23502\"" + CrLf
                  + "\"2\",\"8\",\"id=8, name=two lines\",\"\",\"first second\",\"22001\"" + CrLf);
}

TEST(DbExceptionCodeTest, MessageWithCodeKeepsTheMessageAndNamesBothCodes)
{
    EXPECT_EQ(DbException("boom").messageWithCode(), "boom");
    EXPECT_EQ(DbException("boom", "23505").messageWithCode(), "boom (SQLSTATE 23505)");
    EXPECT_EQ(DbException("boom", "23000", 2067).messageWithCode(), "boom (SQLSTATE 23000, native code 2067)");
    EXPECT_EQ(DbException("boom", "23000", 2067).message(), "boom");
}

} // namespace
