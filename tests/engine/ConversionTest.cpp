// Whole items through the engine, from a SQLite source into SQLite and into
// the PostgreSQL test server: for every item the rows read are the rows
// converted plus the rows rejected, the target holds exactly the converted
// rows, and the rejected-row file holds exactly the rejected ones, whatever
// mix of bad values, limits, stops and database failures the run meets.
#include "support/ConversionFixture.h"

namespace {

using namespace enginetest;

// Adds nothing to the fixture and exists only so TEST_P can run every case below once per target
// from ConversionCases(), instantiated further down.
class ConversionTest : public TConversionFixture
{
};

TEST_P(ConversionTest, EveryRowIsEitherInTheTargetOrInTheRejectedRowFile)
{
    auto badNumber = [](int i) { return Every(i, 17); };
    auto badDate = [](int i) { return Every(i, 23); };
    auto duplicate = [](int i) { return Every(i, 29); };
    auto nullNote = [](int i) { return Every(i, 31); };
    auto longName = [](int i) { return Every(i, 37); };
    // A row is bad if any of the five flaws hits it. Each flaw has its own period, so most rows
    // stay clean and a few rows carry more than one flaw but still count as one rejected row.
    auto bad = [&](int i) { return badNumber(i) || badDate(i) || duplicate(i) || nullNote(i) || longName(i); };
    CreateSource(200, badNumber, badDate, duplicate, nullNote, longName);
    CreateTarget();
    AddItem();
    ASSERT_TRUE(Run());

    // The third argument of Ids drops each id for which it returns true. For example, 1..31
    // without the four bad rows leaves the 27 converted ids checked in the error-limit test, so
    // negating bad keeps exactly the rejected ids.
    const TIds rejected = Ids(1, 200, [&](int i) { return !bad(i); });
    EXPECT_EQ(Status().ErrorRows, rejected.size());
    EXPECT_EQ(Status().ConvertedRows, 200 - rejected.size());
    EXPECT_EQ(TargetIds(), Ids(1, 200, bad));
    EXPECT_EQ(BadFileIds(), rejected);
    // The executor's record total counts only converted rows, not rows read.
    EXPECT_EQ(Executor.TotalRecords(), 200 - rejected.size());
    EXPECT_EQ(Executor.FailedItems(), QStringList{"src"}) << "an item with rejected rows converted only partly";
    const QStringList log = LogTexts();
    EXPECT_TRUE(log.contains(QStringLiteral("From Table: src")));
    // The item's closing log line joins the converted count and the rejected count. Both parts are
    // built here from the same rejected set so they match the status checks above.
    const QString totals = QStringLiteral("%1 records    Elapsed: ").arg(200 - rejected.size());
    const QString failed = QStringLiteral(".  %1 rows can not convert.").arg(rejected.size());
    EXPECT_TRUE(std::any_of(log.cbegin(), log.cend(), [&](const QString &line) {
        return line.startsWith(totals) && line.endsWith(failed);
    })) << log.join('\n').toStdString();
    // The column index is counted from zero: amount sits after id and name in the source layout
    // used further down, and it prints as Col: 2.
    EXPECT_TRUE(log.contains(QStringLiteral("Set Value Error, at  Row 17, Col: 2 [amount], Value: abc")));
}

TEST_P(ConversionTest, TheErrorLimitEndsTheItemAfterTheRowThatExceededIt)
{
    auto bad = [](int i) { return Every(i, 17) || Every(i, 23) || Every(i, 29) || Every(i, 31); };
    CreateSource(100, [](int i) { return Every(i, 17); }, [](int i) { return Every(i, 23); },
                 [](int i) { return Every(i, 29); }, [](int i) { return Every(i, 31); });
    CreateTarget();
    AddItem();
    // Three errors are tolerated, and the fourth ends the item.
    Session->ErrorsToAllow = 3;
    ASSERT_TRUE(Run());
    // Errors at rows 17, 23, 29 and 31: the fourth one exceeds the limit.
    EXPECT_EQ(Status().StopMessage, "Maxinum error count (3) exceeded. ");
    // Only rows 1..31 are read. Four of them are rejected, leaving 31 - 4 = 27 converted, and
    // nothing past row 31 reaches the target.
    EXPECT_EQ(Status().ErrorRows, 4);
    EXPECT_EQ(Status().ConvertedRows, 27);
    EXPECT_EQ(TargetIds(), Ids(1, 31, bad));
    EXPECT_EQ(BadFileIds(), (TIds{17, 23, 29, 31}));
    EXPECT_TRUE(LogTexts().contains(QStringLiteral("Maxinum error count (3) exceeded. ")));
}

TEST_P(ConversionTest, AStopRequestEndsTheItemWithWhatItHadWritten)
{
    CreateSource(300);
    CreateTarget();
    AddItem();
    // OnRow runs with the live status after each row. The stop is requested when the 120th row is
    // converted, and the count checked below shows that no further row is converted after it.
    Outputer->OnRow = [&](TConvertStatus &status) {
        if (status.ConvertedRows == 120)
            Executor.Stop();
    };
    ASSERT_TRUE(Run());
    EXPECT_TRUE(Executor.Converter().IsStopped());
    EXPECT_EQ(Status().ConvertedRows, 120);
    EXPECT_EQ(TargetIds(), Ids(1, 120));
    // An item ended by a stop is listed as failed even though its 120 rows stay in the target.
    EXPECT_EQ(Executor.FailedItems(), QStringList{"src"});
    EXPECT_TRUE(LogTexts().contains(QStringLiteral("Stopped")));
    EXPECT_FALSE(QFileInfo::exists(BadFile())) << "no rejected row, no rejected-row file";
}

TEST_P(ConversionTest, PartOfTheRowsAfterTheSkippedOnes)
{
    CreateSource(100);
    CreateTarget();
    AddItem();
    // In "Part" mode the rows to skip are read past first. Skipping 5 and loading 10 gives ids
    // 6..15, and TotalRows reports the 10 of the part rather than the 100 in the source.
    Session->LoadRowsType = QStringLiteral("Part");
    Session->SkipRows = 5;
    Session->LoadRows = 10;
    ASSERT_TRUE(Run());
    EXPECT_EQ(TargetIds(), Ids(6, 15));
    EXPECT_EQ(Status().ConvertedRows, 10);
    EXPECT_EQ(Status().TotalRows, 10);
}

TEST_P(ConversionTest, RowsTheDatabaseUndoesAtCommitAreRejectedWithTheirValues)
{
    // The target table here is made by hand with only id and parent_id. The parent table holds a
    // single id 1, so any other parent_id breaks the foreign key.
    CreateSource(2500);
    const QString parent = Target->Table("parent");
    // The key is checked only at commit because it is deferred, so a bad row spoils the whole
    // batch it is committed in instead of failing on its own insert. SQLite's references clause
    // takes a bare table name, so only PostgreSQL gets the qualified one.
    Exec(Target->Connection,
         QStringLiteral("create table %1 (id int primary key); insert into %1 values (1);"
                        "create table %2 (id int, parent_id int references %3(id) deferrable initially deferred)")
             .arg(parent, Target->Table("tgt"), Target->IsPostgres() ? parent : QStringLiteral("parent")));
    if (!Target->IsPostgres())
        Exec(Target->Connection, QStringLiteral("pragma foreign_keys = on"));
    // Row 1500 names a parent that does not exist: the commit of rows
    // 1001-2000 fails as a whole.
    AddItem(QStringLiteral("src"),
            QStringLiteral("select id, case when id = 1500 then 99 else 1 end as parent_id from src order by id"));
    ASSERT_TRUE(Run());
    // The test relies on commits of 1000 rows. The batch 1001..2000 is undone and every row in it
    // is rejected, giving 1000 errors. The batches 1..1000 and 2001..2500 stay, giving 1500
    // converted.
    EXPECT_EQ(Status().ErrorRows, 1000);
    EXPECT_EQ(Status().ConvertedRows, 1500);
    TIds expected = Ids(1, 1000);
    expected << Ids(2001, 2500);
    EXPECT_EQ(TargetIds(), expected);
    EXPECT_EQ(BadFileIds(), Ids(1001, 2000));
    const QStringList log = LogTexts();
    EXPECT_TRUE(std::any_of(log.cbegin(), log.cend(), [](const QString &line) {
        // The error is reported at the first row of the undone batch, not at row 1500 which caused
        // it.
        return line.startsWith("Write Data Error, at:  Row 1001");
    }));
}

// With IntoOneTable all items write to the same tgt table. The middle item reads a table that does
// not exist, and the items on either side still add their rows.
TEST_P(ConversionTest, ItemsOfASequenceLoadOneTableAndAFailingItemLeavesTheOthers)
{
    CreateSource(30);
    CreateTarget();
    AddItem(QStringLiteral("first"), QStringLiteral("select * from src where id <= 10"));
    AddItem(QStringLiteral("second"), QStringLiteral("select * from no_such_table"));
    AddItem(QStringLiteral("third"), QStringLiteral("select * from src where id > 20"));
    Session->IntoOneTable = true;
    // Run reports success although one item failed; the failure shows only in FailedItems and the
    // summary.
    EXPECT_TRUE(Run());
    TIds expected = Ids(1, 10);
    expected << Ids(21, 30);
    EXPECT_EQ(TargetIds(), expected);
    // The total counts 10 rows from the first item and 10 from the third.
    EXPECT_EQ(Executor.TotalRecords(), 20);
    EXPECT_EQ(Executor.FailedItems(), QStringList{"second"});
    const QStringList log = LogTexts();
    for (const char *line : {"Total 3 tables", "Converted 3 tables", "Succeeded 2 tables", "Failed (partly) 1 tables",
                             "Failed (partly) tables:", "second"})
        EXPECT_TRUE(log.contains(QString::fromLatin1(line))) << line;
}

TEST_P(ConversionTest, ItemsGoOnAfterOneThatCannotBePreparedAndTheGridShowsEach)
{
    CreateSource(30);
    CreateTarget();
    AddItem(QStringLiteral("first"), QStringLiteral("select * from src where id <= 10"));
    AddItem(QStringLiteral("second"));
    // FailConfig makes the second item fail while it is being prepared, before any row is read.
    Session->Items.last().FailConfig = true;
    AddItem(QStringLiteral("third"), QStringLiteral("select * from src where id > 20"));
    // The grid is created with one row per item name. The batch outputer bound to it is what the
    // executor fills with each item's status, row count and destination.
    TRecordingItemGrid grid({"first", "second", "third"});
    TGridBatchOutputer batch;
    batch.Bind(&grid);
    Executor.SetBatchOutputer(&batch);
    EXPECT_TRUE(Run());
    TIds expected = Ids(1, 10);
    expected << Ids(21, 30);
    EXPECT_EQ(TargetIds(), expected);
    EXPECT_EQ(grid.Rows.at(0).Status, "Success");
    EXPECT_EQ(grid.Rows.at(0).Rows, "10");
    EXPECT_EQ(grid.Rows.at(1).Status, "Failed");
    // The unprepared item never ran, so its row-count cell stays empty.
    EXPECT_EQ(grid.Rows.at(1).Rows, "");
    EXPECT_EQ(grid.Rows.at(2).Status, "Success");
    EXPECT_EQ(grid.Rows.at(2).Dest, "tgt");
    const QStringList log = LogTexts();
    const qsizetype failure = log.indexOf(QStringLiteral("Convert Failed"));
    ASSERT_GE(failure, 0);
    // A preparation failure writes three lines in a row: the headline, where the exception came
    // from, and the item's own message.
    EXPECT_EQ(log.mid(failure, 3), (QStringList{"Convert Failed", "ConvertSessionExecutor.Convert ConvertSession.ConfigOne(1) Exception",
                                                 "The item second cannot be prepared."}));
    const qsizetype end = log.indexOf(QStringLiteral("End Convert"));
    ASSERT_GE(end, 1);
    // The run ends with the record total, then End Convert, then the summary. The unprepared item
    // is still counted among the 3 converted tables and is named as the one failed item.
    EXPECT_EQ(log.mid(end - 1), (QStringList{"Total Convert Records: 20", "End Convert", "Total 3 tables", "Converted 3 tables",
                                              "Succeeded 2 tables", "Failed (partly) 1 tables", "Failed (partly) tables:",
                                              "second"}));
}

// With a single item the log carries no per-table summary. This is unlike the multi-item runs
// above, where "Total 3 tables" and the following lines come after End Convert.
TEST_P(ConversionTest, OneItemEndsWithTheTotalAndNoItemSummary)
{
    CreateSource(12);
    CreateTarget();
    AddItem();
    EXPECT_TRUE(Run());
    const QStringList log = LogTexts();
    ASSERT_GE(log.size(), 3);
    EXPECT_EQ(log.first(), "Start Convert");
    // The elapsed time for 12 rows is expected to stay under a minute, so it starts with 00:00:.
    EXPECT_TRUE(log.at(log.size() - 3).startsWith("12 records    Elapsed: 00:00:")) << log.join('\n').toStdString();
    EXPECT_EQ(log.mid(log.size() - 2), (QStringList{"Total Convert Records: 12", "End Convert"}));
}

TEST_P(ConversionTest, AStopInTheSecondOfFiveItemsStartsNoFurtherItem)
{
    CreateSource(50);
    CreateTarget();
    for (int i = 0; i < 5; ++i)
        AddItem(QStringLiteral("item%1").arg(i + 1),
                QStringLiteral("select * from src where id > %1 and id <= %2 order by id").arg(i * 10).arg(i * 10 + 10));
    Outputer->OnRow = [&](TConvertStatus &status) {
        // Session->Source.Item.Name follows the item currently running, which lets the stop fire
        // only inside item2, after its 4th converted row.
        if (Session->Source.Item.Name == QLatin1String("item2") && status.ConvertedRows == 4)
            Executor.Stop();
    };
    EXPECT_TRUE(Run());
    // Item1 gives 1..10 and item2 gives 11..14. Items 3 to 5 are never started, which is why only
    // 2 tables count as converted.
    EXPECT_EQ(TargetIds(), Ids(1, 14));
    EXPECT_EQ(Executor.FailedItems(), QStringList{"item2"});
    const QStringList log = LogTexts();
    EXPECT_TRUE(log.contains(QStringLiteral("Converted 2 tables")));
    EXPECT_TRUE(log.contains(QStringLiteral("Total Convert Records: 14")));
}

TEST_P(ConversionTest, ASourceThatCannotBeCountedIsReadToItsEnd)
{
    CreateSource(40);
    CreateTarget();
    // The count wraps the text in a subquery, where the semicolon is an error.
    AddItem(QStringLiteral("src"), QStringLiteral("select * from src order by id;"));
    EXPECT_TRUE(Run());
    // The failing count does not fail the item: all 40 rows are still read.
    EXPECT_EQ(TargetIds(), Ids(1, 40));
    EXPECT_EQ(Status().ConvertedRows, 40);
    EXPECT_EQ(Status().TotalRows, 40) << "the end fixes the unknown total";
}

TEST_P(ConversionTest, RejectedRowsThatCannotReachTheirFileAreReported)
{
    // Every fifth row is bad, so rows 5, 10, 15 and 20 are rejected out of 20.
    CreateSource(20, [](int i) { return Every(i, 5); });
    CreateTarget();
    AddItem();
    // A file where the rejected-row folder belongs.
    filewriters::WriteBytes(FileUtil::DocumentsFolder() + QStringLiteral("/Lumenbridge"), "in the way");
    // Failing to write the rejected-row file does not fail the run; it only adds the report line
    // checked below.
    EXPECT_TRUE(Run());
    EXPECT_EQ(Status().ErrorRows, 4);
    EXPECT_EQ(TargetIds(), Ids(1, 20, [](int i) { return Every(i, 5); }));
    const QStringList log = LogTexts();
    EXPECT_TRUE(std::any_of(log.cbegin(), log.cend(), [](const QString &line) {
        return line.contains(QStringLiteral("4 rejected rows could not be written to the Bad File"));
    })) << log.join('\n').toStdString();
}

TEST_P(ConversionTest, HugeAndBinaryTextsAreWrittenWholeOrRejectedWithAShortDescription)
{
    Exec(Source, QStringLiteral("create table src (id int, name varchar(20), amount varchar(20), born varchar(20), note text)"));
    TDbQuery insert(&Source);
    // Amount and born get fixed valid values, so only name and note decide whether a row is
    // refused.
    insert.setSql(QStringLiteral("insert into src values (:id, :name, '1', '2020-01-01', :note)"));
    // 10 * 1024 * 1024 = 10485760 characters.
    const QString huge(10 * 1024 * 1024, QLatin1Char('x'));
    const QList<QPair<QString, QString>> rows = {
        {QStringLiteral("n1"), huge},                     // a 10 MB note fits a text column
        {huge, QStringLiteral("note")},                    // a 10 MB name does not fit varchar(10)
        {QStringLiteral("n3"), QStringLiteral("a\tb\x01\x7f")},
        {QStringLiteral("NULL"), QStringLiteral("(null)")}, // NULL-like texts: a text and a refused NULL
    };
    for (int i = 0; i < rows.size(); ++i) {
        insert.paramByName("id").setInt32(i + 1);
        insert.paramByName("name").setText(rows[i].first);
        insert.paramByName("note").setText(rows[i].second);
        insert.execute();
    }
    CreateTarget();
    AddItem();
    EXPECT_TRUE(Run());
    // Row 2 is refused for its too-long name and row 4 for its note, while rows 1 and 3 are
    // written.
    EXPECT_EQ(TargetIds(), (TIds{1, 3}));
    EXPECT_EQ(BadFileIds(), (TIds{2, 4}));
    // Row 1 keeps all 10485760 characters. Row 3's tab and control characters arrive unchanged, so
    // "a\tb\x01\x7f" has a length of 5.
    EXPECT_EQ(Rows(Target->Connection, QStringLiteral("select length(note) from %1 order by id").arg(Target->Table("tgt"))),
              (QStringList{QString::number(huge.size()), "5"}));
    const QStringList log = LogTexts();
    // Even with 10 MB values in refused rows, no log line reaches 100000 characters, because
    // descriptions are cut.
    const qsizetype longest = std::max_element(log.cbegin(), log.cend(), [](const QString &a, const QString &b) {
                                  return a.size() < b.size();
                              })->size();
    EXPECT_LT(longest, 100000) << "row descriptions cut long values";
    // A cut value is still described by its full length.
    EXPECT_TRUE(std::any_of(log.cbegin(), log.cend(), [&](const QString &line) {
        return line.contains(QStringLiteral("Length: %1").arg(huge.size()));
    }));
}

// A refused row's description shows each value as it is, "%1" and all.
TEST_P(ConversionTest, ARefusedRowIsDescribedWithItsValuesAsTheyAre)
{
    // The name 'a name too long' has 15 characters, more than the target allows, which is what
    // refuses the row. The note '%2 and %1' has 9 characters and must appear unsubstituted.
    Exec(Source, QStringLiteral("create table src (id int, name varchar(20), amount varchar(20), born varchar(20), note text);"
                                "insert into src values (1, 'a name too long', '1', '2020-01-01', '%2 and %1')"));
    CreateTarget();
    AddItem();
    EXPECT_TRUE(Run());
    EXPECT_EQ(BadFileIds(), (TIds{1}));
    const QStringList log = LogTexts();
    EXPECT_TRUE(std::any_of(log.cbegin(), log.cend(), [](const QString &line) {
        // The note is the fifth column and prints as Col: 4, counted from zero.
        return line.contains(QStringLiteral("Col: 4  Value: %2 and %1  Length: 9"));
    })) << log.join('\n').toStdString();
}

TEST_P(ConversionTest, ATargetWithFewerFieldsThanTheSourceFailsTheItem)
{
    CreateSource(5);
    // The target has only id and name against five source columns.
    Exec(Target->Connection, QStringLiteral("create table %1 (id int, name varchar(10))").arg(Target->Table("tgt")));
    AddItem();
    EXPECT_TRUE(Run());
    EXPECT_EQ(Executor.FailedItems(), QStringList{"src"});
    EXPECT_TRUE(LogTexts().contains(QStringLiteral("ReadColumnCount: 5 > WriteColumnCount: 2, SourceOptions.SelectedColumnCount: 5, "
                                                   "SourceOptions.OriginColumnCount: 5. ")))
        << LogTexts().join('\n').toStdString();
    // The item fails before any row is written.
    EXPECT_EQ(Count(Target->Connection, Target->Table("tgt")), 0);
}

TEST_P(ConversionTest, NullStaysNullAndEmptyStaysEmpty)
{
    // Row 1 holds nulls and an empty note. Row 2 holds empty texts and note 'x', so null and empty
    // can be told apart in each direction.
    Exec(Source, QStringLiteral("create table src (id int, name varchar(20), amount varchar(20), born varchar(20), note text);"
                                "insert into src values (1, null, null, null, ''), (2, '', '', '', 'x')"));
    Exec(Target->Connection, QStringLiteral("create table %1 (id int, name varchar(10), amount numeric(12,2), "
                                            "born timestamp, note text)")
                                 .arg(Target->Table("tgt")));
    AddItem();
    EXPECT_TRUE(Run());
    // Empty texts going into the numeric and timestamp columns are not counted as errors.
    EXPECT_EQ(Status().ErrorRows, 0);
    // Coalesce shows a null as <null>. So "1|<null>|" means row 1's name stayed null while its
    // note stayed empty, and "2||x" means row 2's name stayed empty and not null.
    EXPECT_EQ(Rows(Target->Connection, QStringLiteral("select id, coalesce(name, '<null>'), coalesce(note, '<null>') "
                                                      "from %1 order by id")
                                           .arg(Target->Table("tgt"))),
              (QStringList{"1|<null>|", "2||x"}));
}

TEST_P(ConversionTest, ATargetTableDroppedMidRunFailsEachLaterRowAndKeepsTheCount)
{
    CreateSource(1500);
    CreateTarget();
    AddItem();
    // A second connection to the target lets the table be dropped while the run's own connection
    // is busy writing.
    TDbConnection other;
    Target->OpenObserver(other, Dir.path());
    Outputer->OnRow = [&](TConvertStatus &status) {
        // Right after the first commit the table is free to go.
        if (status.ConvertedRows == 1000 && status.ErrorRows == 0)
            Exec(other, QStringLiteral("drop table %1").arg(Target->Table("tgt")));
    };
    EXPECT_TRUE(Run());
    // The 1000 committed rows keep their count. Each of rows 1001..1500 then fails on its own,
    // giving 500 errors and 500 entries in the rejected-row file.
    EXPECT_EQ(Status().ConvertedRows, 1000);
    EXPECT_EQ(Status().ErrorRows, 500);
    EXPECT_EQ(BadFileIds(), Ids(1001, 1500));
}

INSTANTIATE_TEST_SUITE_P(Targets, ConversionTest, ConversionCases(), ConversionCaseName);

// A separate suite, so this test is instantiated only for the PostgreSQL case listed below and not
// for every target.
class PostgresConversionTest : public ConversionTest
{
};

TEST_P(PostgresConversionTest, ALostTargetConnectionEndsTheItemAndCountsOnlyCommittedRows)
{
    CreateSource(3000);
    CreateTarget();
    AddItem();
    TDbConnection killer;
    Target->OpenObserver(killer, Dir.path());
    // The backend pid of the run's own target connection is read so that the killer connection can
    // end that exact session.
    const QString pid = Rows(Target->Connection, QStringLiteral("select pg_backend_pid()")).value(0);
    Outputer->OnRow = [&](TConvertStatus &status) {
        // The connection is killed once 1500 rows are converted. Only the first 1000 were
        // committed, so the 500 uncommitted rows plus row 1501, which was in flight, become 501
        // rejected rows.
        if (status.ConvertedRows == 1500)
            Rows(killer, QStringLiteral("select pg_terminate_backend(%1)").arg(pid));
    };
    EXPECT_TRUE(Run()) << "the run goes on; the item fails";
    EXPECT_EQ(Executor.FailedItems(), QStringList{"src"});
    EXPECT_TRUE(LogTexts().contains(QStringLiteral("Convert Failed")));
    EXPECT_EQ(Status().ConvertedRows, 1000);
    EXPECT_EQ(Status().ErrorRows, 501);
    // The count is read through the killer connection because the run's connection is gone.
    EXPECT_EQ(Count(killer, Target->Table("tgt")), 1000);
    EXPECT_EQ(BadFileIds(), Ids(1001, 1501));
    // The schema is dropped through the surviving connection.
    Exec(killer, QStringLiteral("drop schema %1 cascade").arg(Target->Schema));
}

// One statement per row: the loss shows at the very row.
INSTANTIATE_TEST_SUITE_P(Targets, PostgresConversionTest, ::testing::Values(TConversionCase{"Postgres", false}),
                         ConversionCaseName);

} // namespace
