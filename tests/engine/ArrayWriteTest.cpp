// Conversions whose writer sends rows in batches: failing rows anywhere in
// a batch are found, counted, described and filed exactly as the
// one-statement-per-row writer does it on the same input, and a target lost
// while a batch is being gathered loses no row that was reported written.
#include "support/ConversionFixture.h"

namespace {

using namespace enginetest;

class ArrayWriteTest : public TConversionFixture
{
protected:
    struct TOutcome
    {
        QByteArray BadFile;
        QStringList TargetRows;
        QStringList Log;
        qint64 Converted = 0;
        qint64 Errors = 0;
    };

    // Rows 1..2300; those in the list fail, at the positions a batch of
    // 1000 rows has them: first, middle, last, several in one batch, and
    // rows the converter itself rejects between rows the target refuses.
    void CreateSourceWithBadRows()
    {
        CreateSource(2300);
        Exec(Source, QStringLiteral("update src set note = 'null' where id in (1, 500, 1000, 1001, 2300);"
                                    "update src set name = 'n2' where id in (1501, 1502);"
                                    "update src set name = 'a name too long' where id in (1777, 1999);"
                                    "update src set amount = 'abc' where id in (1503, 2000);"
                                    "update src set born = '2020-13-45' where id = 250"));
    }

    static TIds BadIds() { return {1, 250, 500, 1000, 1001, 1501, 1502, 1503, 1777, 1999, 2000, 2300}; }

    TOutcome ConvertWith(bool arrayWrite)
    {
        Exec(Target->Connection, QStringLiteral("drop table if exists %1").arg(Target->Table("tgt")));
        CreateTarget();
        const QString logName = arrayWrite ? QStringLiteral("batches.log") : QStringLiteral("rows.log");
        Session = std::make_unique<TSession>(&Source, &Target->Connection, Target->Kind());
        Session->Dest.Writer.SetArrayWrite(arrayWrite);
        Outputer = std::make_unique<THookedOutputer>(Dir.filePath(logName));
        AddItem();
        TOutcome outcome;
        EXPECT_TRUE(Run());
        outcome.Converted = Status().ConvertedRows;
        outcome.Errors = Status().ErrorRows;
        outcome.BadFile = filewriters::ReadBytes(BadFile());
        outcome.TargetRows = Rows(Target->Connection, QStringLiteral("select id, name, amount, born, note from %1 order by id")
                                                          .arg(Target->Table("tgt")));
        for (const QString &line : LogFileTexts(Dir.filePath(logName))) {
            if (!line.contains(QStringLiteral("Elapsed")))
                outcome.Log << line;
        }
        return outcome;
    }
};

TEST_P(ArrayWriteTest, BadRowsAnywhereInABatchAreReportedAndFiledAsRowByRow)
{
    CreateSourceWithBadRows();
    const TOutcome rows = ConvertWith(false);
    const TOutcome batches = ConvertWith(true);

    EXPECT_EQ(batches.Errors, BadIds().size());
    EXPECT_EQ(batches.Converted, 2300 - BadIds().size());
    EXPECT_EQ(TargetIds(), Ids(1, 2300, [](int i) { return BadIds().contains(i); }));
    EXPECT_EQ(BadFileIds(), BadIds());

    EXPECT_EQ(batches.BadFile, rows.BadFile) << "the rejected-row files differ";
    EXPECT_EQ(batches.TargetRows, rows.TargetRows);
    EXPECT_EQ(batches.Converted, rows.Converted);
    EXPECT_EQ(batches.Errors, rows.Errors);
    EXPECT_EQ(batches.Log, rows.Log);
    EXPECT_TRUE(std::any_of(batches.Log.cbegin(), batches.Log.cend(), [](const QString &line) {
        return line.startsWith(QStringLiteral("Write Data Error, at:  Row 1501"));
    })) << batches.Log.join('\n').toStdString();
}

TEST_P(ArrayWriteTest, ASequenceOfItemsIntoOneTableKeepsEveryRowOnce)
{
    CreateSource(1500, {}, {}, [](int i) { return i == 700 || i == 1300; });
    CreateTarget();
    AddItem(QStringLiteral("first"), QStringLiteral("select * from src where id <= 800 order by id"));
    AddItem(QStringLiteral("second"), QStringLiteral("select * from src where id > 800 order by id"));
    Session->IntoOneTable = true;
    EXPECT_TRUE(Run());
    EXPECT_EQ(TargetIds(), Ids(1, 1500, [](int i) { return i == 700 || i == 1300; }));
    EXPECT_EQ(Executor.TotalRecords(), 1498);
}

INSTANTIATE_TEST_SUITE_P(Targets, ArrayWriteTest,
                         ::testing::Values(TConversionCase{"Sqlite", true}, TConversionCase{"Postgres", true}),
                         ConversionCaseName);

class PostgresArrayWriteTest : public ArrayWriteTest
{
};

// The server ends the session while rows 1001 to 1500 wait in the writer's
// batch: the batch fails when it is sent at row 2000, and every row after
// the last commit is rejected; what the run reports converted is what the
// target holds.
TEST_P(PostgresArrayWriteTest, ATargetLostWhileABatchIsGatheredLosesNoRowReportedWritten)
{
    CreateSource(3000);
    CreateTarget();
    AddItem();
    TDbConnection killer;
    Target->OpenObserver(killer, Dir.path());
    const QString pid = Rows(Target->Connection, QStringLiteral("select pg_backend_pid()")).value(0);
    Outputer->OnRow = [&](TConvertStatus &status) {
        if (status.ConvertedRows == 1500)
            Rows(killer, QStringLiteral("select pg_terminate_backend(%1)").arg(pid));
    };
    EXPECT_TRUE(Run()) << "the run goes on; the item fails";
    EXPECT_EQ(Executor.FailedItems(), QStringList{"src"});
    EXPECT_EQ(Status().ConvertedRows, 1000);
    EXPECT_EQ(Status().ErrorRows, 1000);
    EXPECT_EQ(Count(killer, Target->Table("tgt")), Status().ConvertedRows);
    EXPECT_EQ(BadFileIds(), Ids(1001, 2000));
    const QStringList log = LogTexts();
    EXPECT_TRUE(std::any_of(log.cbegin(), log.cend(), [](const QString &line) {
        return line.endsWith(QStringLiteral("The connection to the target was lost before this row was committed."));
    })) << log.join('\n').toStdString();
    Exec(killer, QStringLiteral("drop schema %1 cascade").arg(Target->Schema));
}

INSTANTIATE_TEST_SUITE_P(Targets, PostgresArrayWriteTest, ::testing::Values(TConversionCase{"Postgres", true}),
                         ConversionCaseName);

} // namespace
