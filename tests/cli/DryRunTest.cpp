// The dry run (dryrun=1): over a source with planted bad values, it
// rejects exactly the rows a real run then rejects, in the same order and
// with the same counts and exit code, on SQLite and PostgreSQL targets and
// on the batch and the row-at-a-time path, and leaves the target as it was.
#include "CliTestSupport.h"

#include "app/DBWriteSettings.h"
#include "app/ScopedEnvVar.h"
#include "cli/LogonBatchOptions.h"
#include "db/DBLogonOption.h"
#include "db/UserStoreSandbox.h"
#include "db/access/DbProviderMap.h"
#include "db_access/TestServers.h"

#include <QTemporaryDir>
#include <QUuid>
#include <functional>
#include <gtest/gtest.h>

namespace {

using namespace clitest;

struct TDryRunCase
{
    const char *Kind;
    bool ArrayWrite;
};

std::string CaseName(const ::testing::TestParamInfo<TDryRunCase> &info)
{
    return std::string(info.param.Kind) + (info.param.ArrayWrite ? "Batches" : "RowByRow");
}

// Rows 1..20 are good; the planted rows follow. Ids are the keys the
// assertions name.
const char *const SourceRows =
    "create table items (id int, code varchar(20), name varchar(30), qty varchar(10), price varchar(20));"
    "with recursive n(i) as (select 1 union all select i + 1 from n where i < 20)"
    "  insert into items select i, 'c' || i, 'name ' || i, i, i || '.25' from n;"
    "insert into items values"
    // NULL into NOT NULL: refused by both kinds.
    "  (101, 'c101', null, 1, 1),"
    // The same primary key as row 5, and the same unique code as row 6.
    "  (5, 'c102', 'dup id', 1, 1),"
    "  (103, 'c6', 'dup code', 1, 1),"
    // Not a number for an integer column: the writer's own rule refuses it.
    "  (104, 'c104', 'bad qty', 'abc', 1),"
    // Too long for varchar(10); nine two-byte characters and trailing
    // blanks beyond the length are taken.
    "  (105, 'c105', 'abcdefghijkl', 1, 1),"
    "  (106, 'c106', 'ééééééééé', 1, 1),"
    "  (107, 'c107', 'abcdefghij   ', 1, 1),"
    // Beyond smallint, and beyond numeric(5,2) (999.996 rounds up to 1000.00).
    "  (108, 'c108', 'big qty', 40000, 1),"
    "  (109, 'c109', 'big price', 1, 1234.5),"
    "  (110, 'c110', 'round up', 1, 999.996),"
    "  (111, 'c111', 'round down', 1, 999.994),"
    // A row whose first key holder was refused does not block it.
    "  (101, 'c112', 'after bad', 1, 1)";

class DryRunTest : public ::testing::TestWithParam<TDryRunCase>
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(Dir.isValid());
        ASSERT_TRUE(Store.IsValid());
        if (IsPostgres()) {
            LB_REQUIRE_SERVER_ENV(sessiontest::PostgresVariables());
            TDbProviderMap::instance().setOdbcDriverName("PostgreSQL", TTestServers::value("LB_ODBC_PG_DRIVER"));
        }
        sessiontest::RegisterAllClasses();
        ConvertGlobalStore::SetSessionObjectFactory(&Sessions);
        WriteConfig(GetParam().ArrayWrite);
        ExecuteOn(SourceDb(), SourceRows);
        OpenTarget();
        Schema = IsPostgres() ? "lb_dry_" + QUuid::createUuid().toString(QUuid::Id128).left(12) : QStringLiteral("main");
        const QString table = IsPostgres() ? Schema + ".items_copy" : QStringLiteral("items_copy");
        if (IsPostgres())
            enginetest::Exec(Target, "create schema " + Schema);
        enginetest::Exec(Target, "create table " + table
                                     + " (id int primary key, code varchar(10) unique, name varchar(10) not null, "
                                       "qty smallint, price numeric(5,2));"
                                       "insert into " + table + " values (900, 'old', 'kept', 1, 1)");
        TargetTable = table;
    }

    void TearDown() override
    {
        if (IsPostgres() && Target.connected())
            enginetest::Exec(Target, "drop schema if exists " + Schema + " cascade");
        TDBWriteSettings::LoadSettings(Dir.filePath("none.ini"));
        ConvertGlobalStore::SetSessionObjectFactory(nullptr);
    }

    bool IsPostgres() const { return QLatin1String(GetParam().Kind) == QLatin1String("Postgres"); }

    void WriteConfig(bool arrayWrite)
    {
        const QString file = Dir.filePath("config.ini");
        QFile out(file);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(QStringLiteral("[DBWrite]\r\nArrayWrite=%1\r\n").arg(arrayWrite ? 1 : 0).toUtf8());
        out.close();
        TDBWriteSettings::LoadSettings(file);
        ASSERT_EQ(TDBWriteSettings::Current().ArrayWrite, arrayWrite);
    }

    void OpenTarget()
    {
        if (!IsPostgres()) {
            enginetest::OpenSqlite(Target, TargetDb());
            return;
        }
        Target.setProviderName("PostgreSQL");
        Target.setServer(TTestServers::value("LB_PG_HOST"));
        Target.setPort(TTestServers::value("LB_PG_PORT").toInt());
        Target.setDatabase(TTestServers::value("LB_PG_DATABASE"));
        Target.setUsername(TTestServers::value("LB_PG_USER"));
        Target.setPassword(TTestServers::value("LB_PG_PASSWORD"));
        Target.open();
    }

    QString SourceDb() const { return Dir.filePath("source.db"); }
    QString TargetDb() const { return Dir.filePath("target.db"); }
    QString LogFile() const { return Dir.filePath("run.log"); }

    std::unique_ptr<TDBLogonOption> TargetLogon() const
    {
        auto target = TDBObjectFactory::CreateDBLogonOption(GetParam().Kind);
        if (IsPostgres())
            target->LoadFromParams({"server=" + TTestServers::value("LB_PG_HOST"), "port=" + TTestServers::value("LB_PG_PORT"),
                                    "database=" + TTestServers::value("LB_PG_DATABASE"),
                                    "username=" + TTestServers::value("LB_PG_USER"),
                                    "password=" + TTestServers::value("LB_PG_PASSWORD")});
        else
            target->LoadFromParams({"database=" + TargetDb()});
        return target;
    }

    // A table-to-table session (load type "Replace": a dry run must not
    // empty the table).
    QString Session()
    {
        return WriteSession("items.uld", {"ConvertType=TableToTable", "SourceType=Table", "DestType=Table",
                                          "SourceSchema=main", "SourceTable=items", "DestSchema=" + Schema,
                                          "DestTable=items_copy", "LoadType=1", "ErrorsToAllow=0"});
    }

    // A session file of the lines with the logon sections of a batch file.
    QString WriteSession(const QString &name, const QStringList &lines)
    {
        const QString file = Dir.filePath(name);
        QFile out(file);
        EXPECT_TRUE(out.open(QIODevice::WriteOnly));
        out.write((QStringList{"[Load]"} + lines).join("\r\n").toUtf8() + "\r\n");
        out.close();
        auto source = TDBObjectFactory::CreateDBLogonOption("Sqlite");
        source->LoadFromParams({"database=" + SourceDb()});
        auto target = TargetLogon();
        TLogonBatchOptions options;
        options.SourceLogonOption = source.get();
        options.TargetLogonOption = target.get();
        options.SessionFile = file;
        options.LogFile = LogFile();
        options.BatchFile = Dir.filePath("items.sh");
        options.CreateBatchFile();
        return file;
    }

    TRunResult Run(const QStringList &arguments)
    {
        TCliSide source(true, "Sqlite");
        TCliSide target(false, GetParam().Kind);
        return RunProcessor(arguments + QStringList{"logfile=" + LogFile()}, &source, &target, &Sessions);
    }

    QStringList TargetRows() { return enginetest::Rows(Target, "select id, code, name, qty, price from " + TargetTable + " order by id"); }

    // The item's line of the run summary on standard output, cut into its
    // cells, and the rejected-row file it names.
    static QStringList SummaryCells(const TRunResult &run, QString *badFile)
    {
        const QStringList out = run.Out.split('\n', Qt::SkipEmptyParts);
        if (out.size() < 2)
            return {};
        const qsizetype slash = out[1].indexOf('/');
        if (badFile)
            *badFile = slash < 0 ? QString() : out[1].mid(slash).trimmed();
        return out[1].simplified().split(' ').mid(0, 6);
    }

    static QString FileText(const QString &file)
    {
        QFile in(file);
        return in.open(QIODevice::ReadOnly) ? QString::fromUtf8(in.readAll()) : QStringLiteral("<missing %1>").arg(file);
    }

    // The cells of the rows of a reasons file, header first.
    static QList<QStringList> ReasonRows(const QString &file)
    {
        QList<QStringList> rows;
        for (QString line : FileText(file).remove(QChar(0xFEFF)).split("\r\n", Qt::SkipEmptyParts)) {
            line = line.mid(1, line.size() - 2);
            rows << line.split("\",\"");
        }
        return rows;
    }

    // The ids of the rows of a rejected-row file, in file order.
    static QStringList FiledIds(const QString &text)
    {
        QStringList ids;
        for (const QString &line : text.split("\r\n", Qt::SkipEmptyParts)) {
            const QString id = line.section(',', 0, 0).remove('"').remove(QChar(0xFEFF));
            if (id.toInt() > 0)
                ids << id;
        }
        return ids;
    }

    // The rejected-row file the log names.
    static QString BadFileNamed(const QString &log)
    {
        static const QRegularExpression named(QStringLiteral("Please see the Bad File: (.+)\\."));
        return named.match(log).captured(1);
    }

    // The ids of the rows of every rejected-row file the log names, in order.
    static QStringList FiledIdsNamedIn(const QString &log)
    {
        static const QRegularExpression named(QStringLiteral("Please see the Bad File: (.+)\\."));
        QStringList ids;
        for (const QRegularExpressionMatch &match : named.globalMatch(log))
            ids << FiledIds(FileText(match.captured(1)));
        return ids;
    }

    UserStoreSandbox Store;
    QTemporaryDir Dir;
    ScopedEnvVar Home{"HOME", QFile::encodeName(Dir.path())};
    TDBToDBSessionObjectFactory Sessions;
    TDbConnection Target;
    QString Schema;
    QString TargetTable;
};

TEST_P(DryRunTest, PredictsExactlyTheRowsTheRealRunRejectsAndLeavesTheTargetAlone)
{
    const QString session = Session();
    const QStringList before = TargetRows();
    ASSERT_EQ(before, QStringList{"900|old|kept|1|1" + QString(IsPostgres() ? ".00" : "")});

    const TRunResult dry = Run({"session=" + session, "dryrun=1"});
    EXPECT_EQ(TargetRows(), before) << "the dry run changed the target";
    QString dryBadFile;
    const QStringList dryCells = SummaryCells(dry, &dryBadFile);
    ASSERT_FALSE(dryBadFile.isEmpty()) << dry.Out.toStdString();
    const QString dryFiled = FileText(dryBadFile);
    const QString dryLog = MaskedLogLines(LogFile()).join('\n');

    QFile::remove(LogFile());
    const TRunResult real = Run({"session=" + session});
    QString realBadFile;
    const QStringList realCells = SummaryCells(real, &realBadFile);
    const QString realFiled = FileText(realBadFile);

    // The same counts, exit code and rejected rows, in the same order.
    EXPECT_EQ(dry.ExitCode, real.ExitCode);
    EXPECT_EQ(real.ExitCode, AppExitCode::Rejected);
    EXPECT_EQ(dryCells, realCells) << dry.Out.toStdString() << "\n" << real.Out.toStdString();
    EXPECT_EQ(dryFiled, realFiled);
    QStringList expected = {"101", "5", "103", "104"};
    if (IsPostgres())
        expected << QStringList{"105", "108", "109", "110"};
    EXPECT_EQ(FiledIds(realFiled), expected) << realFiled.toStdString();
    const qint64 sourceRows = 20 + 12;
    EXPECT_EQ(realCells.value(3), QString::number(sourceRows));
    EXPECT_EQ(realCells.value(5), QString::number(expected.size()));
    EXPECT_EQ(enginetest::Count(Target, TargetTable), sourceRows - expected.size());

    // The reasons files name each rejected row, in the order of the
    // rejected-row file; the dry run's went to ".bak" with the real run.
    const QString realReasons = realBadFile.left(realBadFile.size() - 4) + ".reasons.csv";
    const QString dryReasons = dryBadFile.left(dryBadFile.size() - 4) + ".reasons.csv.bak";
    const QHash<QString, QPair<QString, QString>> planted = {
        {"101", {"name", "23502"}}, {"5", {"id", "23505"}},     {"103", {"code", "23505"}}, {"104", {"qty", ""}},
        {"105", {"name", "22001"}}, {"108", {"qty", "22003"}}, {"109", {"price", "22003"}}, {"110", {"price", "22003"}},
    };
    // SQLite's extended result codes: NOT NULL, PRIMARY KEY, UNIQUE; the
    // quantity "abc" is refused by the writer before the database sees it.
    const QHash<QString, QString> sqliteCodes = {
        {"101", "23000 (1299)"}, {"5", "23000 (1555)"}, {"103", "23000 (2067)"}, {"104", ""}};
    for (const QString &file : {realReasons, dryReasons}) {
        SCOPED_TRACE(file.toStdString());
        const QList<QStringList> rows = ReasonRows(file);
        ASSERT_EQ(rows.size(), expected.size() + 1) << FileText(file).toStdString();
        EXPECT_EQ(rows[0], QStringList({"BadFileRow", "SourceRow", "Key", "Column", "Reason", "Code"}));
        for (int i = 0; i < expected.size(); ++i) {
            const QStringList &row = rows[i + 1];
            ASSERT_EQ(row.size(), 6) << row.join('|').toStdString();
            EXPECT_EQ(row[0], QString::number(i + 1));
            EXPECT_TRUE(row[2].startsWith("id=" + expected[i] + ",")) << row.join('|').toStdString();
            EXPECT_FALSE(row[4].isEmpty()) << row.join('|').toStdString();
            if (file == dryReasons) {
                EXPECT_EQ(row[3], planted.value(expected[i]).first) << row.join('|').toStdString();
                EXPECT_EQ(row[5], planted.value(expected[i]).second) << row.join('|').toStdString();
            } else if (IsPostgres()) {
                // The server's SQLSTATE, then the driver's native code.
                EXPECT_EQ(row[5].section(' ', 0, 0), planted.value(expected[i]).second) << row.join('|').toStdString();
            } else {
                EXPECT_EQ(row[5], sqliteCodes.value(expected[i])) << row.join('|').toStdString();
            }
            EXPECT_FALSE(row[4].contains("SQLSTATE")) << row.join('|').toStdString();
        }
    }

    // The log reports per column, with the reason and an example key.
    EXPECT_TRUE(dryLog.contains(QStringLiteral("Dry run, items_copy: %1 rows checked, %2 would be rejected")
                                    .arg(sourceRows)
                                    .arg(expected.size())))
        << dryLog.toStdString();
    // NULL, and on PostgreSQL also a name too long.
    EXPECT_TRUE(dryLog.contains(QStringLiteral("Column name: %1 rows").arg(IsPostgres() ? 2 : 1))) << dryLog.toStdString();
    EXPECT_TRUE(dryLog.contains("NULL in a NOT NULL column")) << dryLog.toStdString();
    EXPECT_TRUE(dryLog.contains("duplicate key within the load")) << dryLog.toStdString();
    EXPECT_TRUE(dryLog.contains("key id=101")) << dryLog.toStdString();
    if (IsPostgres()) {
        EXPECT_TRUE(dryLog.contains("value too long: 12 characters for character varying(10)")) << dryLog.toStdString();
        EXPECT_TRUE(dryLog.contains("out of range for smallint")) << dryLog.toStdString();
    }
}

// Rewrites a rejected-row file with the cells of each row changed by fix
// (given the row's cells, keyed by their id).
void FixRows(const QString &file, const std::function<void(QStringList &)> &fix)
{
    QFile in(file);
    ASSERT_TRUE(in.open(QIODevice::ReadOnly));
    QString text = QString::fromUtf8(in.readAll());
    in.close();
    QStringList lines = text.remove(QChar(0xFEFF)).split("\r\n", Qt::SkipEmptyParts);
    for (QString &line : lines) {
        QStringList cells = line.mid(1, line.size() - 2).split("\",\"");
        fix(cells);
        line = '"' + cells.join("\",\"") + '"';
    }
    QFile out(file);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
    out.write("\xEF\xBB\xBF" + (lines.join("\r\n") + "\r\n").toUtf8());
}

TEST_P(DryRunTest, FixedRejectedRowsLoadAgainUntilTheTargetHoldsEverySourceRow)
{
    const QString session = Session();
    const TRunResult first = Run({"session=" + session});
    QString badFile;
    const QStringList firstCells = SummaryCells(first, &badFile);
    const qint64 rejected = firstCells.value(5).toLongLong();
    ASSERT_GE(rejected, 4) << first.Out.toStdString();
    const qint64 sourceRows = 20 + 12;
    ASSERT_EQ(enginetest::Count(Target, TargetTable), sourceRows - rejected);

    // Every planted value fixed but the quantity "abc" of row 104.
    FixRows(badFile, [](QStringList &cells) {
        // Row 101 also needs an id of its own: the later row 101 took it.
        if (cells[0] == "101")
            cells[2] = "fixed";
        const QHash<QString, QPair<int, QString>> fixes = {
            {"101", {0, "201"}}, {"5", {0, "205"}},   {"103", {1, "c203"}},  {"105", {2, "short"}},
            {"108", {3, "400"}}, {"109", {4, "123.45"}}, {"110", {4, "999"}},
        };
        if (fixes.contains(cells[0]))
            cells[fixes[cells[0]].first] = fixes[cells[0]].second;
    });
    const QString fixed = FileText(badFile);

    QFile::remove(LogFile());
    const TRunResult again = Run({"session=" + session, "rejects=" + badFile});
    EXPECT_EQ(again.ExitCode, AppExitCode::Rejected) << MaskedLogLines(LogFile()).join('\n').toStdString();
    QString retryFile;
    const QStringList againCells = SummaryCells(again, &retryFile);
    // Read: the rows of the file; one still refused.
    EXPECT_EQ(againCells.mid(3, 3), QStringList({QString::number(rejected), QString::number(rejected - 1), "1"}))
        << again.Out.toStdString();
    EXPECT_EQ(FileText(badFile), fixed) << "the input file was changed";
    ASSERT_NE(retryFile, badFile);
    EXPECT_TRUE(retryFile.endsWith(".retry.csv")) << retryFile.toStdString();
    EXPECT_EQ(FiledIds(FileText(retryFile)), QStringList{"104"});
    EXPECT_EQ(enginetest::Count(Target, TargetTable), sourceRows - 1);

    FixRows(retryFile, [](QStringList &cells) {
        if (cells[0] == "104")
            cells[3] = "4";
    });
    const TRunResult last = Run({"session=" + session, "rejects=" + retryFile});
    EXPECT_EQ(last.ExitCode, AppExitCode::Success) << last.Out.toStdString();
    EXPECT_EQ(enginetest::Count(Target, TargetTable), sourceRows);
    EXPECT_EQ(enginetest::Rows(Target, "select name, qty from " + TargetTable + " where id = 104"), QStringList{"bad qty|4"});
}

// A source whose table a many-to-many run creates in the target: the
// created table has the source's primary key, lengths, integer width and
// precision, which the planted rows break. SQLite keeps a NULL in a
// primary key that is not a rowid, and any value in any column.
const char *const PlantedRows =
    "create table planted (id int primary key, name varchar(5), qty smallint, price numeric(5,2));"
    "insert into planted values (1, 'a', 1, 1), (2, 'b', 2, 2), (null, 'no id', 3, 3),"
    "  (4, 'too long', 4, 4), (5, 'e', 40000, 5), (6, 'f', 6, 1234.5), (7, 'g', 7, 7.25), (1.5, 'half', 8, 8)";

// The first cells of the rows of a rejected-row file, in file order,
// without a header line.
QStringList FirstCells(const QString &text)
{
    QStringList cells;
    for (const QString &line : QString(text).remove(QChar(0xFEFF)).split("\r\n", Qt::SkipEmptyParts))
        cells << line.section(',', 0, 0).remove('"');
    if (cells.value(0) == "id")
        cells.removeFirst();
    return cells;
}

TEST_P(DryRunTest, ATableARunWouldCreateIsCheckedAsItsCreationWouldDeclareIt)
{
    ExecuteOn(SourceDb(), PlantedRows);
    const QString file = WriteSession("many.ula", {"ConvertType=TableSetToTableSet", "SourceType=TableSet",
                                                   "DestType=TableSet", "SourceSchema=main", "SelectedItems=planted",
                                                   "DestSchema=" + QString(IsPostgres() ? Schema : ""),
                                                   "LoadType=Append", "TableMaps=-1;planted;to be created",
                                                   "ErrorsToAllow=0"});
    const QString tables = IsPostgres() ? "select table_name from information_schema.tables where table_schema = '" + Schema + "' order by 1"
                                        : QStringLiteral("select name from sqlite_master where type = 'table' order by 1");
    const QStringList before = enginetest::Rows(Target, tables);
    const TRunResult dry = Run({"session=" + file, "dryrun=1"});
    EXPECT_EQ(enginetest::Rows(Target, tables), before) << "the dry run created a table";
    const QString dryLog = MaskedLogLines(LogFile()).join('\n');
    const QString dryFiled = FileText(BadFileNamed(dryLog));

    QFile::remove(LogFile());
    const TRunResult real = Run({"session=" + file});
    const QString realLog = MaskedLogLines(LogFile()).join('\n');
    ASSERT_NE(enginetest::Rows(Target, tables), before) << realLog.toStdString();
    const QString realFiled = FileText(BadFileNamed(realLog));

    // Both kinds refuse 1.5 for the integer key; PostgreSQL also the NULL
    // key and the price beyond the precision.
    const QStringList rejected = FirstCells(realFiled);
    EXPECT_TRUE(rejected.contains("1.5")) << realFiled.toStdString();
    if (IsPostgres()) {
        EXPECT_EQ(rejected, QStringList({"", "6", "1.5"})) << realFiled.toStdString();
    }
    EXPECT_EQ(dryFiled, realFiled) << dryLog.toStdString();
    EXPECT_EQ(dry.ExitCode, real.ExitCode);
    EXPECT_EQ(real.ExitCode, AppExitCode::Rejected) << real.Out.toStdString();
    EXPECT_EQ(enginetest::Count(Target, IsPostgres() ? Schema + ".planted" : QStringLiteral("planted")), 8 - rejected.size());
    EXPECT_TRUE(dryLog.contains(QStringLiteral("Dry run, planted: 8 rows checked, %1 would be rejected").arg(rejected.size())))
        << dryLog.toStdString();
}

// Several similar tables into one: a key the first table loaded refuses
// the second table's row, in the dry run as in the run.
TEST_P(DryRunTest, KeysHoldAcrossTheTablesLoadedIntoOneTable)
{
    ExecuteOn(SourceDb(), "create table more_items (id int, code varchar(20), name varchar(30), qty varchar(10), "
                          "price varchar(20));"
                          "insert into more_items values (3, 'c3x', 'dup id', 1, 1), (201, 'c7', 'dup code', 1, 1), "
                          "(202, 'c202', 'fine', 1, 1)");
    const QString file = WriteSession("similar.uls", {"ConvertType=TableSetToTable", "SourceType=TableSet", "DestType=Table",
                                                      "SourceSchema=main", "SelectedItems=items,more_items",
                                                      "SourceTable=items", "DestSchema=" + Schema, "DestTable=items_copy",
                                                      "LoadType=0", "ErrorsToAllow=0"});
    const QStringList before = TargetRows();
    const TRunResult dry = Run({"session=" + file, "dryrun=1"});
    EXPECT_EQ(TargetRows(), before) << "the dry run changed the target";
    const QStringList dryIds = FiledIdsNamedIn(MaskedLogLines(LogFile()).join('\n'));

    QFile::remove(LogFile());
    const TRunResult real = Run({"session=" + file});
    const QString realLog = MaskedLogLines(LogFile()).join('\n');
    const QStringList realIds = FiledIdsNamedIn(realLog);
    EXPECT_TRUE(realIds.contains("3") && realIds.contains("201")) << realLog.toStdString();
    EXPECT_FALSE(realIds.contains("202"));
    EXPECT_EQ(dryIds, realIds);
    EXPECT_EQ(dry.ExitCode, real.ExitCode);
}

// "dryrun" in words is a dry run too; a value that is neither yes nor no
// runs nothing at all, rather than load what was meant to be checked.
TEST_P(DryRunTest, ADryRunAskedForInWordsChecksAndAnUnreadableValueRunsNothing)
{
    const QString session = Session();
    const QStringList before = TargetRows();
    const TRunResult unreadable = Run({"session=" + session, "dryrun=maybe"});
    EXPECT_EQ(unreadable.ExitCode, AppExitCode::Failed);
    EXPECT_TRUE(unreadable.Err.contains("dryrun=maybe")) << unreadable.Err.toStdString();
    EXPECT_EQ(TargetRows(), before);

    const TRunResult words = Run({"session=" + session, "dryrun=Yes"});
    EXPECT_EQ(words.ExitCode, AppExitCode::Rejected) << words.Out.toStdString();
    EXPECT_EQ(TargetRows(), before) << "a dry run asked for in words changed the target";
}

TEST_P(DryRunTest, RejectsNeedsAnExistingFile)
{
    const TRunResult run = Run({"session=" + Session(), "rejects=" + Dir.filePath("missing.csv")});
    EXPECT_EQ(run.ExitCode, AppExitCode::Failed);
    EXPECT_EQ(enginetest::Count(Target, TargetTable), 1);
}

INSTANTIATE_TEST_SUITE_P(Targets, DryRunTest,
                         ::testing::Values(TDryRunCase{"Sqlite", true}, TDryRunCase{"Sqlite", false},
                                           TDryRunCase{"Postgres", true}, TDryRunCase{"Postgres", false}),
                         CaseName);

} // namespace
