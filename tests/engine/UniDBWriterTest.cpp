// The database writer against real databases: how each source text becomes
// a typed value in the target, statement errors, commits, "Replace", and
// rows the database undoes after they were written.
#include "schema/LogCapture.h"
#include "schema/PostgresTestSupport.h"
#include "support/EngineTestKinds.h"
#include "support/ErrorOf.h"
#include "support/TestDatabase.h"

#include "engine/TargetUnusableError.h"
#include "engine/UniDBWriter.h"
#include "engine/oracle/OracleWriter.h"
#include "schema/DBTableStruct.h"

#include <QLocale>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using namespace enginetest;

// A writer on one target table of a connection, with the table's own
// field types.
struct TWriterOnTable
{
    TWriterOnTable(TDbConnection &connection, const QString &kind, const QString &schema, const QString &table,
                   const QString &loadType = QStringLiteral("Append"))
    {
        Struct.SetDatabase(kind, &connection, nullptr);
        // The name is quoted only around the table, so schema "s" and table "v" give s."v", and an
        // empty schema gives just "v".
        const QString qualified = (schema.isEmpty() ? QString() : schema + '.') + '"' + table + '"';
        // The field names and types come from running this select on the connection, so the table
        // must exist before a target is built.
        Struct.FetchFieldNamesAndTypes(QStringLiteral("select * from ") + qualified);
        Struct.Schema = schema;
        Struct.Table = table;
        Struct.LoadType = loadType;
        Writer.SetConnection(&connection);
        Writer.SetTableStruct(&Struct);
        // Each row's outcome at its Write: one statement per row. Batches
        // are tested through whole conversions.
        Writer.SetArrayWrite(false);
    }

    // One row; the error message, empty when it was written.
    QString WriteRow(const QStringList &values)
    {
        // ErrorOf returns the message of whatever the lambda throws. Values go to fields by
        // position, in the column order of the select.
        return ErrorOf([&] {
            Writer.NewRow();
            for (int i = 0; i < values.size(); ++i)
                Writer.SetValue(i, values[i]);
            Writer.Write();
        });
    }

    // Writer keeps a pointer to Struct. Struct is declared first, so it is destroyed after the
    // writer and stays valid for the writer's whole life.
    TDBTableStruct Struct;
    TUniDBWriter Writer;
};

// Each test gets its own SQLite file in a temporary directory that goes away with the fixture.
class SqliteWriterTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        RegisterEngineTestKinds();
        ASSERT_TRUE(m_dir.isValid());
        // The file path comes from File, so a second connection can open the same database, as the
        // commit test does.
        OpenSqlite(Connection, File());
    }

    QString File() const { return m_dir.filePath(QStringLiteral("target.db")); }

    QTemporaryDir m_dir;
    TDbConnection Connection;
};

TEST_F(SqliteWriterTest, EachTextBecomesTheValueItsColumnTypeNeeds)
{
    // The C locale makes "1,234" read as 1234 with a group separator, whatever the machine's
    // locale. The last line of the test puts the system locale back.
    QLocale::setDefault(QLocale::c());
    struct TCase
    {
        const char *type;
        const char *text;
        // For example "integer:42". A null value gives "null:" because coalesce turns it into an
        // empty text.
        const char *stored; // typeof || ':' || value, or "error: <part of the message>"
    };
    // The rows show, among others, that an int column takes a value beyond 32 bits, that "yes" is
    // stored as 0 in a boolean, and that 1900-01-01 in a timestamp is stored as NULL.
    const QList<TCase> cases = {
        {"int", "(null)", "null:"},
        {"int", "null", "null:"},
        {"int", "  42 ", "integer:42"},
        {"int", "NumberInt(5)", "integer:5"},
        {"int", "98765432109", "integer:98765432109"},
        {"int", "-", "null:"},
        {"int", "n/a", "null:"},
        {"int", "", "null:"},
        {"int", "12.5", "error: '12.5' is not a valid integer value"},
        {"int", "abc", "error: is not a valid integer value"},
        {"bigint", "12345678901234567", "integer:12345678901234567"},
        {"double", "1,234", "real:1234.0"},
        {"double", "-0,125", "real:-0.125"},
        {"double", "NA", "null:"},
        {"double", "abc", "error: 'abc' is not a valid floating point value"},
        {"numeric(12,2)", "12.25", "real:12.25"},
        {"boolean", "1", "integer:1"},
        {"boolean", "-2", "integer:1"},
        {"boolean", "TRUE", "integer:1"},
        {"boolean", "yes", "integer:0"},
        {"boolean", "0", "integer:0"},
        {"boolean", "false", "integer:0"},
        {"boolean", "n/a", "null:"},
        {"boolean", "", "null:"},
        {"timestamp", "1900-01-01", "null:"},
        {"timestamp", "N/A", "null:"},
        {"timestamp", "0000-00-00 00:00:00.0", "null:"},
        {"date", "1900-01-02", "text:1900-01-02"},
        {"varchar(10)", "NULL", "text:NULL"},
        {"varchar(10)", "(null)", "null:"},
        {"varbinary(4)", "0AFF", "blob:0AFF"},
        {"varbinary(4)", "0AF", "error: '0AF' is not a hexadecimal binary value"},
        {"blob", "AB", "blob:4142"},
        {"blob", "\x01\xc3\xbf", "blob:01FF"},        // bytes as the reader renders them, one per character
        {"blob", "\xe6\x9d\xb1", "blob:E69DB1"},      // a text beyond one byte per character keeps it all
        {"text", "", "text:"},
    };
    for (const TCase &c : cases) {
        // The table is dropped and created again for each case, so every case has its own column
        // type and at most one row.
        Exec(Connection, QStringLiteral("drop table if exists v; create table v (x %1)").arg(c.type));
        // The writer is built after the table exists, so the field type it fetches is this case's
        // type.
        TWriterOnTable target(Connection, QStringLiteral("Sqlite"), QString(), QStringLiteral("v"));
        target.Writer.BeforeWork();
        const QString error = target.WriteRow({QString::fromUtf8(c.text)});
        target.Writer.AfterWork();
        const QString expected = QString::fromUtf8(c.stored);
        // A failed case must start with "Set value to field x" and a CRLF, then contain the text
        // after the seven characters of "error: ". No row may be left in the table.
        if (expected.startsWith("error: ")) {
            EXPECT_TRUE(error.startsWith("Set value to field x\r\n")) << c.type << " " << c.text << ": " << error.toStdString();
            EXPECT_TRUE(error.contains(expected.mid(7))) << c.type << " " << c.text << ": " << error.toStdString();
            EXPECT_EQ(Count(Connection, "v"), 0);
            continue;
        }
        EXPECT_EQ(error, "") << c.type << " " << c.text;
        // Blobs are read as hex, so their bytes can be compared as text.
        const QString stored = Rows(Connection, "select typeof(x) || ':' || case when typeof(x) = 'blob' then hex(x) "
                                                "else coalesce(x, '') end from v").value(0);
        // A stored date may carry more text after the date, so only its start is compared.
        if (QByteArray(c.type) == "date")
            EXPECT_TRUE(stored.startsWith(expected)) << c.text << " stored " << stored.toStdString();
        else
            EXPECT_EQ(stored, expected) << c.type << " " << c.text;
    }
    QLocale::setDefault(QLocale::system());
}

TEST_F(SqliteWriterTest, LongTextsNullIfsAndNoLossOfCharacters)
{
    Exec(Connection, QStringLiteral("create table v (t varchar(10), m text)"));
    TWriterOnTable target(Connection, QStringLiteral("Sqlite"), QString(), QStringLiteral("v"));
    // "NONE" in t is to be stored as NULL under the NULLIF text "none", so the match ignores case.
    target.Struct.NullIfs.SetValue(QStringLiteral("t"), QStringLiteral("none"));
    target.Writer.BeforeWork();
    // 5000 copies of one non-ASCII character. length(m) counts characters, so 5000 proves none
    // were lost, and "a\r\nb" giving 4 proves CR and LF are both kept.
    const QString longText(5000, QChar(0x00E9));
    EXPECT_EQ(target.WriteRow({"NONE", longText}), "");
    EXPECT_EQ(target.WriteRow({"Zürich 東京", "a\r\nb"}), "");
    target.Writer.AfterWork();
    EXPECT_EQ(Rows(Connection, "select coalesce(t, '<null>'), length(m) from v order by rowid"),
              (QStringList{"<null>|5000", "Zürich 東京|4"}));
}

TEST_F(SqliteWriterTest, CommitsEveryThousandRowsAndAtTheEnd)
{
    Exec(Connection, QStringLiteral("create table v (n int)"));
    // The observer is a separate connection on the same file, so it counts only committed rows.
    TDbConnection observer;
    OpenSqlite(observer, File());
    TWriterOnTable target(Connection, QStringLiteral("Sqlite"), QString(), QStringLiteral("v"));
    target.Writer.BeforeWork();
    EXPECT_EQ(target.Writer.CommitInterval(), 1000);
    QList<qint64> visible;
    for (int i = 1; i <= 2500; ++i) {
        ASSERT_EQ(target.WriteRow({QString::number(i)}), "");
        // Counts are taken on both sides of each thousand. 999 gives 0 and 1000 gives 1000, so the
        // commit happens within the thousandth row's write. The 500 rows after 2000 appear only
        // after AfterWork.
        if (i == 999 || i == 1000 || i == 1999 || i == 2000 || i == 2500)
            visible << Count(observer, "v");
    }
    target.Writer.AfterWork();
    visible << Count(observer, "v");
    EXPECT_EQ(visible, (QList<qint64>{0, 1000, 1000, 2000, 2000, 2500}));
    // When every commit succeeds, nothing comes back as rejected.
    EXPECT_TRUE(target.Writer.TakeRejectedRows().isEmpty());
}

TEST_F(SqliteWriterTest, ReplaceEmptiesTheTableFirstAppendDoesNot)
{
    for (const char *loadType : {"Replace", "Append"}) {
        Exec(Connection, QStringLiteral("drop table if exists v; create table v (n int); insert into v values (7), (8)"));
        TWriterOnTable target(Connection, QStringLiteral("Sqlite"), QString(), QStringLiteral("v"),
                              QString::fromLatin1(loadType));
        target.Writer.BeforeWork();
        EXPECT_EQ(target.WriteRow({"1"}), "");
        target.Writer.AfterWork();
        // Under "Replace", rows 7 and 8 are gone before the new row. Under "Append", they stay
        // ahead of it in rowid order.
        const QStringList expected = QByteArray(loadType) == "Replace" ? QStringList{"1"} : QStringList{"7", "8", "1"};
        EXPECT_EQ(Rows(Connection, "select n from v order by rowid"), expected) << loadType;
    }
}

TEST_F(SqliteWriterTest, StatementErrorsNameTheStatementAndLogTheDatesOfEarlyRows)
{
    // Because n is the primary key, the second row with n = 1 fails on the insert.
    Exec(Connection, QStringLiteral("create table v (n int primary key, d date)"));
    TWriterOnTable target(Connection, QStringLiteral("Sqlite"), QString(), QStringLiteral("v"));
    LogCapture log;
    target.Writer.BeforeWork();
    EXPECT_EQ(target.WriteRow({"1", "2020-01-05"}), "");
    const QString error = target.WriteRow({"1", "2020-01-06"});
    // The message begins with the statement text, with parameters named :p_<field>_0, and ends
    // with the database's own text.
    EXPECT_TRUE(error.startsWith("insert into \"v\" (\"n\",\"d\") \r\n  values (:p_n_0,:p_d_0) \r\n")) << error.toStdString();
    EXPECT_TRUE(error.contains("UNIQUE")) << error.toStdString();
    // The failed row's date value is written to the log.
    EXPECT_TRUE(log.Contains("In TUniDBWriter.Write, All Date: d=>\"2020-01-06\"    "));
    // After a failed row, another row can still be written, so the count ends at 2: the rows with
    // n = 1 and n = 2.
    EXPECT_EQ(target.WriteRow({"2", "2020-01-07"}), "") << "the writer stays usable after a failed row";
    target.Writer.AfterWork();
    EXPECT_EQ(Count(Connection, "v"), 2);
}

TEST_F(SqliteWriterTest, ARepeatedDateConvertsAlikeAndARepeatedBadDateFailsEachTime)
{
    Exec(Connection, QStringLiteral("create table v (n int, d timestamp)"));
    TWriterOnTable target(Connection, QStringLiteral("Sqlite"), QString(), QStringLiteral("v"));
    target.Writer.BeforeWork();
    QStringList errors;
    // Odd rows carry a slash-form date and even rows a date with month 13, so each text repeats
    // three times.
    for (int i = 1; i <= 6; ++i)
        errors << target.WriteRow({QString::number(i), i % 2 ? QStringLiteral("2020/01/05 10:11:12") : QStringLiteral("2020-13-45")});
    target.Writer.AfterWork();
    EXPECT_EQ(errors.at(0), "");
    EXPECT_FALSE(errors.at(1).isEmpty());
    // The bad date gives the same error each time it comes back.
    EXPECT_EQ(errors.at(3), errors.at(1));
    EXPECT_EQ(errors.at(5), errors.at(1));
    const QStringList stored = Rows(Connection, "select d from v order by n");
    ASSERT_EQ(stored.size(), 3);
    // The slash form is stored in dash form with its time, and each repeat is stored exactly
    // alike.
    EXPECT_TRUE(stored.at(0).startsWith("2020-01-05 10:11:12")) << stored.at(0).toStdString();
    EXPECT_EQ(stored.at(1), stored.at(0));
    EXPECT_EQ(stored.at(2), stored.at(0));
}

TEST_F(SqliteWriterTest, RowsUndoneByAFailedCommitComeBackAsRejectedRows)
{
    // The foreign key is deferred, so a row with a missing parent passes its insert and fails only
    // at commit.
    Exec(Connection, QStringLiteral("pragma foreign_keys = on;"
                                    "create table parent (id int primary key); insert into parent values (1);"
                                    "create table child (id int, parent_id int references parent(id) "
                                    "deferrable initially deferred)"));
    TWriterOnTable target(Connection, QStringLiteral("Sqlite"), QString(), QStringLiteral("child"));
    target.Writer.BeforeWork();
    for (int i = 1; i <= 1500; ++i) {
        // Each row is tagged with its position, and a rejected row carries that tag.
        target.Writer.SetRowPosition(QStringLiteral(" Row %1").arg(i));
        // Only row 1200 points to a parent that does not exist.
        const QString parent = i == 1200 ? QStringLiteral("99") : QStringLiteral("1");
        ASSERT_EQ(target.WriteRow({QString::number(i), parent}), "") << i;
    }
    // Rows 1 to 1000 were committed at the thousandth row. Rows 1001 to 1500, row 1200 among them,
    // are still in the open transaction.
    EXPECT_TRUE(target.Writer.TakeRejectedRows().isEmpty()) << "rows 1001 to 1500 are still open";
    // The final commit fails on row 1200, and the database undoes all 500 open rows, good ones
    // included. All of them come back as rejected, in write order.
    target.Writer.AfterWork();
    const TRejectedRows rejected = target.Writer.TakeRejectedRows();
    ASSERT_EQ(rejected.size(), 500);
    EXPECT_EQ(rejected.first().Position, " Row 1001");
    EXPECT_EQ(rejected.first().Values, (QStringList{"1001", "1"}));
    EXPECT_EQ(rejected.last().Values, (QStringList{"1500", "1"}));
    EXPECT_TRUE(rejected.first().Message.startsWith("The commit failed; the target did not keep this row."));
    // Only the first commit's 1000 rows remain.
    EXPECT_EQ(Count(Connection, "child"), 1000);
}

TEST_F(SqliteWriterTest, OracleWriterRefusesBfileTargets)
{
    // The table is a SQLite one, and only the struct's DBTypes claims that f is a BFILE.
    Exec(Connection, QStringLiteral("create table v (n int, f blob)"));
    TDBTableStruct table;
    table.SetDatabase(QStringLiteral("Sqlite"), &Connection, nullptr);
    table.FetchFieldNamesAndTypes(QStringLiteral("select * from v"));
    table.Table = QStringLiteral("v");
    table.LoadType = QStringLiteral("Append");
    table.DBTypes.SetValue(QStringLiteral("f"), QStringLiteral("BFILE"));
    TOracleWriter writer;
    writer.SetConnection(&Connection);
    writer.SetTableStruct(&table);
    // The refusal comes from BeforeWork, before any row is written.
    EXPECT_EQ(ErrorOf([&] { writer.BeforeWork(); }), "BFILE is not supported now.");
    // After Clear, the field names are gone, and BeforeWork reports that first.
    table.Clear();
    table.Table = QStringLiteral("v");
    EXPECT_EQ(ErrorOf([&] { writer.BeforeWork(); }), "FieldNames is not init.");
}

class PostgresWriterTest : public PostgresFixture
{
protected:
    void SetUp() override
    {
        PostgresFixture::SetUp();
        // When the server is unavailable, or the base SetUp failed, setup stops here.
        if (IsSkipped() || HasFatalFailure())
            return;
        RegisterEngineTestKinds();
    }
};

TEST_F(PostgresWriterTest, NumbersKeepEveryDigit)
{
    Executor.Execute(QStringLiteral("create table %1.v (big bigint, amount numeric(30,10), ratio float8, ok boolean)")
                         .arg(Schema));
    TWriterOnTable target(Connection, QStringLiteral("Postgres"), Schema, QStringLiteral("v"));
    target.Writer.BeforeWork();
    // The bigint has 17 digits and the numeric has 29, beyond what a double holds exactly, so the
    // row matches only if every digit is kept.
    EXPECT_EQ(target.WriteRow({"12345678901234567", "1234567890123456789.1234567891", "0.1", "TRUE"}), "");
    EXPECT_EQ(target.WriteRow({"-9223372036854775808", "0.0000000001", "-1.5", "0"}), "");
    target.Writer.AfterWork();
    // "order by big desc" puts the positive row first. Rows joins the columns with '|' and shows
    // booleans as True and False.
    EXPECT_EQ(Rows(QStringLiteral("select big, amount, ratio, ok from %1.v order by big desc").arg(Schema)),
              (QStringList{"12345678901234567|1234567890123456789.1234567891|0.1|True",
                           "-9223372036854775808|0.0000000001|-1.5|False"}));
}

TEST_F(PostgresWriterTest, ConstraintViolationsFailTheirRowOnlyAndALostConnectionEndsTheWork)
{
    Executor.Execute(QStringLiteral("create table %1.v (n int primary key, t varchar(5))").arg(Schema));
    TWriterOnTable target(Connection, QStringLiteral("Postgres"), Schema, QStringLiteral("v"));
    target.Writer.BeforeWork();
    EXPECT_EQ(target.WriteRow({"1", "a"}), "");
    // A duplicate key.
    EXPECT_NE(target.WriteRow({"1", "b"}), "");
    // "too long" has 8 characters, over varchar(5).
    EXPECT_NE(target.WriteRow({"2", "too long"}), "");
    // A row after two failed statements still writes, and neither failure undid row 1.
    EXPECT_EQ(target.WriteRow({"3", "c"}), "");
    EXPECT_TRUE(target.Writer.TakeRejectedRows().isEmpty()) << "a failed statement keeps the earlier rows";

    // A second connection with the same settings, used to end the writer's server process.
    TDbConnection killer;
    killer.setProviderName(Connection.providerName());
    killer.setServer(Connection.server());
    killer.setPort(Connection.port());
    killer.setDatabase(Connection.database());
    killer.setUsername(Connection.username());
    killer.setPassword(Connection.password());
    killer.open();
    // The process id of the writer's own connection.
    const QString pid = enginetest::Rows(Connection, QStringLiteral("select pg_backend_pid()")).value(0);
    enginetest::Rows(killer, QStringLiteral("select pg_terminate_backend(%1)").arg(pid));
    bool unusable = false;
    // Writing after the kill must throw TargetUnusableError. Any other exception fails the test.
    try {
        target.Writer.NewRow();
        target.Writer.SetValue(0, QStringLiteral("4"));
        target.Writer.SetValue(1, QStringLiteral("d"));
        target.Writer.Write();
    } catch (const TargetUnusableError &) {
        unusable = true;
    } catch (const std::exception &error) {
        ADD_FAILURE() << "not reported as a lost target: " << error.what();
    }
    EXPECT_TRUE(unusable);
    const TRejectedRows rejected = target.Writer.TakeRejectedRows();
    // Rows 1 and 3 were in the uncommitted transaction, so they come back as rejected.
    EXPECT_EQ(rejected.size(), 2) << "rows 1 and 3 were not committed when the connection went";
    // Seen from the other connection, nothing was committed.
    EXPECT_EQ(enginetest::Count(killer, Schema + ".v"), 0);
    // Connection is opened again after its server process was ended.
    Connection.open();
}

} // namespace
