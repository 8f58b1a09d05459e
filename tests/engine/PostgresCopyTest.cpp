// Inserts into PostgreSQL through the server's COPY: the same rows kept,
// the same rows refused with the same messages and the same rejected-row
// file as one statement per row; values that the COPY text format must
// escape arrive unchanged; a bulk-load session the server ends loses no row
// that the run reported written.
#include "support/ConversionFixture.h"

namespace {

using namespace enginetest;

const QString BulkSessions =
    QStringLiteral("select count(*) from pg_stat_activity where application_name = 'lumenbridge bulk load'");

class PostgresCopyTest : public TConversionFixture
{
protected:
    void SetUp() override
    {
        TConversionFixture::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        Session = std::make_unique<TSession>(&Source, &Target->Connection, Target->Kind(), true);
    }

    struct TOutcome
    {
        QByteArray BadFile;
        QStringList TargetRows;
        QStringList Log;
        qint64 Converted = 0;
        qint64 Errors = 0;
        qint64 BulkSessionsSeen = 0;
    };

    // Runs the items into a fresh target made by `createTarget`; `select`
    // reads the target afterwards.
    TOutcome ConvertWith(bool arrayWrite, const std::function<void()> &createTarget, const QString &select)
    {
        Exec(Target->Connection, QStringLiteral("drop table if exists %1").arg(Target->Table("tgt")));
        createTarget();
        const QString logName = arrayWrite ? QStringLiteral("copy.log") : QStringLiteral("rows.log");
        Session = std::make_unique<TSession>(&Source, &Target->Connection, Target->Kind(), true);
        Session->Dest.Writer.SetArrayWrite(arrayWrite);
        Outputer = std::make_unique<THookedOutputer>(Dir.filePath(logName));
        TDbConnection observer;
        Target->OpenObserver(observer, Dir.path());
        TOutcome outcome;
        Outputer->OnRow = [&](TConvertStatus &status) {
            if (status.ConvertedRows == 1)
                outcome.BulkSessionsSeen = Rows(observer, BulkSessions).value(0).toLongLong();
        };
        AddItem();
        EXPECT_TRUE(Run());
        outcome.Converted = Status().ConvertedRows;
        outcome.Errors = Status().ErrorRows;
        outcome.BadFile = filewriters::ReadBytes(BadFile());
        outcome.TargetRows = Rows(Target->Connection, select.arg(Target->Table("tgt")));
        for (const QString &line : LogFileTexts(Dir.filePath(logName))) {
            if (!line.contains(QStringLiteral("Elapsed")))
                outcome.Log << line;
        }
        return outcome;
    }

    TOutcome ConvertStandard(bool arrayWrite)
    {
        return ConvertWith(arrayWrite, [this] { CreateTarget(); },
                           QStringLiteral("select id, name, amount, born, note from %1 order by id"));
    }
};

// Rows 1..3500 in batches of 1000: bad rows first, last and in the middle
// of a batch, several in one batch, neighbours, a whole run of them, a
// name that repeats one copied earlier in the same batch (and one that
// repeats a row refused itself), and rows the converter rejects before
// they reach the writer.
TEST_P(PostgresCopyTest, RefusedRowsAreCountedDescribedAndFiledAsRowByRow)
{
    const auto badNumber = [](int i) { return i == 1 || i == 1000 || i == 2001 || i == 2500 || i == 2501; };
    const auto badDate = [](int i) { return i == 1999 || i == 3000; };
    // Each takes the name of row 1, which is refused itself: row 7 goes in.
    const auto duplicate = [](int i) { return i == 7 || i == 1500 || i == 2999; };
    const auto refusedDuplicate = [](int i) { return i == 1500 || i == 2999; };
    const auto nullNote = [](int i) { return i == 1001 || (i >= 3100 && i <= 3140) || i == 3500; };
    const auto longName = [](int i) { return i == 500 || i == 2002; };
    CreateSource(3500, badNumber, badDate, duplicate, nullNote, longName);
    const auto bad = [&](int i) { return badNumber(i) || badDate(i) || refusedDuplicate(i) || nullNote(i) || longName(i); };
    const TOutcome rows = ConvertStandard(false);
    const TOutcome copied = ConvertStandard(true);

    EXPECT_EQ(rows.BulkSessionsSeen, 0);
    EXPECT_EQ(copied.BulkSessionsSeen, 1) << "the inserts did not go through the bulk-load session";
    EXPECT_EQ(TargetIds(), Ids(1, 3500, bad));
    EXPECT_EQ(BadFileIds(), Ids(1, 3500, [&](int i) { return !bad(i); }));
    EXPECT_EQ(copied.Errors, 3500 - Ids(1, 3500, bad).size());
    EXPECT_EQ(copied.Converted + copied.Errors, 3500);

    EXPECT_EQ(copied.BadFile, rows.BadFile) << "the rejected-row files differ";
    EXPECT_EQ(copied.TargetRows, rows.TargetRows);
    EXPECT_EQ(copied.Converted, rows.Converted);
    EXPECT_EQ(copied.Errors, rows.Errors);
    EXPECT_EQ(copied.Log, rows.Log);
}

// Rows the table's own triggers refuse: a row trigger (its failure names
// the COPY line) and a statement trigger over the new rows (it names none,
// so the whole part is sorted out by the writer's statement).
TEST_P(PostgresCopyTest, RowsRefusedByTriggersAreReportedAsRowByRow)
{
    struct TCase
    {
        const char *Name;
        const char *Body;
        const char *Trigger;
    };
    const TCase cases[] = {
        {"row trigger", "if new.id % 400 = 0 then raise exception 'row % refused', new.id; end if; return new;",
         "after insert on %1 for each row"},
        {"statement trigger",
         "if exists (select 1 from added where id % 400 = 0) then "
         "raise exception 'a refused row among %', (select count(*) from added); end if; return null;",
         "after insert on %1 referencing new table as added for each statement"},
    };
    CreateSource(2200);
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Name);
        const auto createTarget = [&] {
            CreateTarget();
            Exec(Target->Connection, QStringLiteral("create or replace function %1() returns trigger language plpgsql as "
                                                    "$body$ begin %2 end $body$")
                                         .arg(Target->Table("refuse"), QString::fromLatin1(c.Body)));
            Exec(Target->Connection, QStringLiteral("create trigger refuse ") + QString::fromLatin1(c.Trigger).arg(Target->Table("tgt"))
                                         + QStringLiteral(" execute function ") + Target->Table("refuse") + QStringLiteral("()"));
        };
        const QString select = QStringLiteral("select id, name, amount, born, note from %1 order by id");
        const TOutcome rows = ConvertWith(false, createTarget, select);
        const TOutcome copied = ConvertWith(true, createTarget, select);
        EXPECT_EQ(copied.BulkSessionsSeen, 1);
        EXPECT_EQ(TargetIds(), Ids(1, 2200, [](int i) { return i % 400 == 0; }));
        EXPECT_EQ(copied.Errors, 5);
        EXPECT_EQ(copied.BadFile, rows.BadFile) << "the rejected-row files differ";
        EXPECT_EQ(copied.Log, rows.Log);
        EXPECT_EQ(copied.TargetRows, rows.TargetRows);
    }
}

// Texts with the characters COPY's text format escapes or treats as NULL,
// empty texts beside NULL, text outside Latin-1 and bytes of every kind.
TEST_P(PostgresCopyTest, ValuesArriveAsOneStatementPerRowWritesThem)
{
    Exec(Source, QStringLiteral("create table src (id int, t text, b blob, amount varchar(30), born varchar(30), f varchar(30))"));
    Exec(Source, QStringLiteral(
                     "insert into src values "
                     "(1, 'a' || char(9) || 'b', x'00090a5cff', '12.50', '2020-02-29', '0.1'),"
                     "(2, 'line1' || char(10) || 'line2' || char(13) || char(10), x'', '-0.001', '2020-02-29 23:59:59', '3.141592653589793'),"
                     "(3, 'back\\slash\\N', x'5c4e', '1e-7', null, '1e-7'),"
                     "(4, '', null, '3.141592653589793', '1999-12-31', '-2.5e300'),"
                     "(5, null, x'0d0a09', null, '2000-01-01', '123456789.123456789'),"
                     "(6, '\\N', x'5c', '0', '2000-01-01', '0'),"
                     "(7, 'Grüße ✓ 日本 😀', x'e697a5', '99999999.99', '2000-01-01', '-0.000001'),"
                     "(8, 'trailing\\', x'00', '-1', '2000-01-01', '1.7976931348623157e308'),"
                     "(9, '\\\\t' || char(9) || char(9), x'ffff', '1', '2000-01-01', null)"));
    const auto createTarget = [this] {
        Exec(Target->Connection, QStringLiteral("create table %1 (id int, t text, b bytea, amount numeric(12,4), "
                                                "born timestamp, f double precision)")
                                     .arg(Target->Table("tgt")));
    };
    const QString select = QStringLiteral("select id, t is null, t, encode(convert_to(t, 'UTF8'), 'hex'), encode(b, 'hex'), amount::text, "
                                          "born::text, f::text from %1 order by id");
    const TOutcome rows = ConvertWith(false, createTarget, select);
    const TOutcome copied = ConvertWith(true, createTarget, select);

    EXPECT_EQ(copied.BulkSessionsSeen, 1) << "the inserts did not go through the bulk-load session";
    EXPECT_EQ(copied.Errors, 0) << copied.Log.join('\n').toStdString();
    EXPECT_EQ(copied.TargetRows, rows.TargetRows);
    ASSERT_EQ(copied.TargetRows.size(), 9);
    const auto hexOfText = [&](int id) { return copied.TargetRows[id - 1].section(QLatin1Char('|'), 3, 3); };
    EXPECT_EQ(hexOfText(1), QStringLiteral("610962")) << "a tab";
    EXPECT_EQ(hexOfText(2), QStringLiteral("6c696e65310a6c696e65320d0a"));
    EXPECT_EQ(hexOfText(3), QString::fromLatin1(QByteArray("back\\slash\\N").toHex()));
    EXPECT_TRUE(copied.TargetRows[3].startsWith(QStringLiteral("4|False||"))) << copied.TargetRows.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(copied.TargetRows[4].startsWith(QStringLiteral("5|True|<null>|"))) << "NULL stays NULL";
    EXPECT_EQ(hexOfText(6), QStringLiteral("5c4e")) << "the text \\N is not NULL";
    EXPECT_EQ(hexOfText(7), QString::fromLatin1(QStringLiteral("Grüße ✓ 日本 😀").toUtf8().toHex()));
    EXPECT_EQ(hexOfText(8), QString::fromLatin1(QByteArray("trailing\\").toHex()));
    EXPECT_EQ(copied.TargetRows[0].section(QLatin1Char('|'), 4, 4), QStringLiteral("00090a5cff"));
}

// Runs that COPY handles on its own session while the writer's connection
// holds the work before them: a table emptied for a "Replace" load, whose
// old rows carry the same unique names as the new ones.
TEST_P(PostgresCopyTest, AReplaceLoadEmptiesTheTableBeforeTheRowsAreCopied)
{
    CreateSource(2500);
    CreateTarget();
    Exec(Target->Connection, QStringLiteral("insert into %1 (id, name, note) select -g, 'n' || g, 'old' from "
                                            "generate_series(1, 3000) g")
                                 .arg(Target->Table("tgt")));
    AddItem();
    Session->Items.last().LoadType = QStringLiteral("Replace");
    EXPECT_TRUE(Run());
    EXPECT_EQ(Status().ConvertedRows, 2500);
    EXPECT_EQ(Status().ErrorRows, 0);
    EXPECT_EQ(TargetIds(), Ids(1, 2500));
}

// The server ends the bulk-load session while rows 1001 to 2000 are being
// gathered: that batch fails when it is copied, its rows are rejected as
// not committed, and the target holds exactly the rows reported converted.
TEST_P(PostgresCopyTest, ABulkSessionEndedByTheServerLosesNoRowReportedWritten)
{
    CreateSource(3000);
    CreateTarget();
    AddItem();
    TDbConnection admin;
    Target->OpenObserver(admin, Dir.path());
    if (!TTestServers::value("LB_PG_ADMIN_USER").isEmpty()) {
        admin.close();
        admin.setUsername(TTestServers::value("LB_PG_ADMIN_USER"));
        admin.setPassword(TTestServers::value("LB_PG_ADMIN_PASSWORD"));
        admin.open();
    }
    qint64 ended = 0;
    Outputer->OnRow = [&](TConvertStatus &status) {
        if (status.ConvertedRows == 1500)
            ended = Rows(admin, QStringLiteral("select count(pg_terminate_backend(pid)) from pg_stat_activity "
                                               "where application_name = 'lumenbridge bulk load'"))
                        .value(0)
                        .toLongLong();
    };
    EXPECT_TRUE(Run()) << "the run goes on; the item fails";
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(Executor.FailedItems(), QStringList{"src"});
    EXPECT_EQ(Status().ConvertedRows, 1000);
    EXPECT_EQ(Status().ErrorRows, 1000);
    EXPECT_EQ(Count(admin, Target->Table("tgt")), Status().ConvertedRows);
    EXPECT_EQ(TargetIds(), Ids(1, 1000));
    EXPECT_EQ(BadFileIds(), Ids(1001, 2000));
    const QStringList log = LogTexts();
    EXPECT_TRUE(std::any_of(log.cbegin(), log.cend(), [](const QString &line) {
        return line.endsWith(QStringLiteral("The connection to the target was lost before this row was committed."));
    })) << log.join('\n').toStdString();
}

INSTANTIATE_TEST_SUITE_P(Targets, PostgresCopyTest, ::testing::Values(TConversionCase{"Postgres", true}),
                         ConversionCaseName);

} // namespace
