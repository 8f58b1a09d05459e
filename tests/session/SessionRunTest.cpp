// Session files of every kind, written by hand from the documented keys:
// opened through the session object factory, saved again key for key, and
// run end to end from SQLite into SQLite and into the PostgreSQL test
// server, the target rows compared with the source value by value.
#include "session/support/SessionSides.h"

#include "app/AppException.h"
#include "app/ConvertGlobalStore.h"
#include "app/MyIniFile.h"
#include "app/ScopedEnvVar.h"
#include "db/UserStoreSandbox.h"
#include "engine/ConvertSessionExecutor.h"
#include "engine/LogConvertOutputer.h"
#include "support/QStringPrinter.h"
#include "session/ConvertSession.h"
#include "session/ConvertTypeOptions.h"
#include "session/DBToDBSessionObjectFactory.h"
#include "support/ErrorOf.h"

#include <QFile>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

namespace {

using namespace sessiontest;

// Each test runs once per target kind string, "Sqlite" or "Postgres" (see
// INSTANTIATE_TEST_SUITE_P). The source side is always SQLite, so every case copies SQLite rows
// into the chosen target.
class SessionRunTest : public ::testing::TestWithParam<const char *>
{
protected:
    // Postgres runs go through LB_REQUIRE_SERVER_ENV before anything is built. The global factory
    // is set before any session is opened, because the tests open sessions through it.
    void SetUp() override
    {
        TargetKind = QString::fromLatin1(GetParam());
        if (TargetKind == QLatin1String("Postgres"))
            LB_REQUIRE_SERVER_ENV(PostgresVariables());
        ASSERT_TRUE(Store.IsValid());
        ASSERT_TRUE(Dir.isValid());
        RegisterAllClasses();
        // The global store holds a raw pointer to this fixture's Factory. TearDown sets it back to
        // nullptr so it does not outlive the fixture.
        ConvertGlobalStore::SetSessionObjectFactory(&Factory);
        Source = std::make_unique<TSessionSide>(TSessionSide::Source, QStringLiteral("Sqlite"), Dir.filePath("source.db"));
        Target = std::make_unique<TSessionSide>(TSessionSide::Target, TargetKind, Dir.filePath("target.db"));
        // orders_a holds the edge cases that ExpectedA checks: a null amount (id 2), an empty
        // customer and a null timestamp (id 3). orders_b has the same layout, so both tables can
        // be loaded into one table.
        Source->Execute(QStringLiteral(
            "create table orders_a (id int, customer varchar(20), amount numeric(12,2), ordered timestamp);"
            "create table orders_b (id int, customer varchar(20), amount numeric(12,2), ordered timestamp);"
            "insert into orders_a values (1, 'Ann', 10.5, '2020-01-02 03:04:05'), (2, 'Bob', null, '2021-06-30 23:59:59'),"
            " (3, '', 7, null);"
            "insert into orders_b values (11, 'Cid', 1.25, '2022-02-03 04:05:06'), (12, 'Dee', 2, '2022-02-04 00:00:00')"));
    }

    void TearDown() override
    {
        // The target side is released first, then the source, while the global factory still
        // points at Factory; only then is the pointer cleared.
        Target.reset();
        Source.reset();
        ConvertGlobalStore::SetSessionObjectFactory(nullptr);
    }

    // Target tables use the same four columns as the source tables, so a run can copy column for
    // column without a field map.
    void CreateTargetTable(const QString &name)
    {
        Target->Execute(QStringLiteral("create table %1 (id int, customer varchar(20), amount numeric(12,2), ordered timestamp)")
                            .arg(name));
    }

    // Writes the lines joined and ended by CRLF, as UTF-8, and returns the full path. EXPECT_TRUE
    // is used instead of ASSERT_TRUE because gtest's ASSERT macros only work in functions
    // returning void.
    QString Write(const QString &name, const QStringList &lines)
    {
        const QString fileName = Dir.filePath(name);
        QFile file(fileName);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write((lines.join("\r\n") + "\r\n").toUtf8());
        return fileName;
    }

    // Runs the session of the file; the executor's result.
    bool Run(TConvertSession &session)
    {
        // The outputer writes to run.log in the temp dir, which RunLog reads back to explain
        // failures.
        TLogConvertOutputer outputer(Dir.filePath("run.log"));
        Executor.SetOutputer(&outputer);
        Executor.SetSession(&session);
        return Executor.Execute();
    }

    QString RunLog() const
    {
        QFile file(Dir.filePath("run.log"));
        // Gives an empty string when the log cannot be opened, for example when no run has
        // happened yet.
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }

    QStringList TargetRows(const QString &table)
    {
        // Ordering by id makes the result independent of insert order. The rows come back
        // pipe-joined, as in ExpectedA.
        return Target->Rows(QStringLiteral("select id, customer, amount, ordered from %1 order by id").arg(table));
    }

    // Key = value lines of the file's "Load" section.
    static QStringList LoadSection(const QString &fileName)
    {
        // The saved lines are compared as whole "Key=value" strings, so both the key and its exact
        // value must survive a save.
        return TMyIniFile(fileName).ReadSectionValues(QStringLiteral("Load"));
    }

    QString TargetKind;
    UserStoreSandbox Store;
    QTemporaryDir Dir;
    TDBToDBSessionObjectFactory Factory;
    std::unique_ptr<TSessionSide> Source;
    std::unique_ptr<TSessionSide> Target;
    TConvertSessionExecutor Executor;
};

QStringList ExpectedA(const QString &kind)
{
    // Numbers and times as each target renders them.
    if (kind == QLatin1String("Postgres"))
        return {"1|Ann|10.50|2020-01-02 03:04:05.0", "2|Bob|<null>|2021-06-30 23:59:59.0", "3||7.00|<null>"};
    // SQLite gives the amounts back as inserted (10.5, 7), while the Postgres branch above pads
    // numeric(12,2) to two decimals (10.50, 7.00).
    return {"1|Ann|10.5|2020-01-02 03:04:05.0", "2|Bob|<null>|2021-06-30 23:59:59.0", "3||7|<null>"};
}

// The test opens a table-to-table file, runs it and checks all three rows. It then saves to a copy
// and requires every Load key to reappear unchanged, except the two field-map keys. Finally it
// saves over the original, which must keep its foreign section and leave a .bak file.
TEST_P(SessionRunTest, TableToTableFileLoadsSavesKeyForKeyAndRuns)
{
    CreateTargetTable("orders_copy");
    // Keys with empty values are included on purpose: a save must write them back as "Key=" rather
    // than drop them.
    const QStringList load = {"[Load]",
                              "ConvertType=TableToTable",
                              "SourceType=Table",
                              "DestType=Table",
                              "SourceStoreType=",
                              "Columns=",
                              "MapColumns=0",
                              "SourceSchema=main",
                              "ShowViews=0",
                              "SourceTable=orders_a",
                              "SelectedFields=",
                              "DestSchema=" + Target->Schema,
                              "DestTable=orders_copy",
                              "LoadType=0",
                              "SaveToSqlFile=",
                              "SqlToSqlEncoding=",
                              "DestFields=",
                              "LoadRowsType=All",
                              "LoadRows=0",
                              "SkipRows=0",
                              "ErrorsToAllow=50",
                              "LogFile="};
    // An [Extra] section comes before [Load], so the later save over this file must keep sections
    // the session does not own.
    const QString file = Write("orders.uld", QStringList{"[Extra]", "Kept=yes"} + load);
    std::unique_ptr<TConvertSession> session = Factory.OpenSession(file);
    EXPECT_EQ(session->ConvertTypeOptions().ConvertType, "TableToTable");
    EXPECT_EQ(session->FileName(), file);
    EXPECT_TRUE(Run(*session));
    EXPECT_EQ(TargetRows("orders_copy"), ExpectedA(TargetKind));
    // 3 is the row count of orders_a, the only source table.
    EXPECT_EQ(Executor.TotalRecords(), 3);

    const QString copy = Dir.filePath("copy.uld");
    session->SaveToFile(copy);
    const QStringList saved = LoadSection(copy);
    // mid(1) skips the "[Load]" header line, leaving only key lines.
    for (const QString &line : load.mid(1)) {
        const QString key = line.section('=', 0, 0);
        if (key == QLatin1String("DestFields") || key == QLatin1String("Columns"))
            continue; // the run filled the field map
        EXPECT_TRUE(saved.contains(line)) << line.toStdString() << "\n" << saved.join('\n').toStdString();
    }
    session->SaveToFile(file);
    EXPECT_EQ(TMyIniFile(file).ReadString("Extra", "Kept", ""), "yes") << "other sections survive a save";
    EXPECT_TRUE(QFile::exists(file + ".bak"));
}

TEST_P(SessionRunTest, QueryToTableKeepsItsMultiLineQuery)
{
    CreateTargetTable("orders_copy");
    // The Sql value writes the line break of a multi-line query as "{<br>}". The save below must
    // write the same marker back, not a raw line break.
    const QString file = Write("orders.ulq", {"[Load]", "ConvertType=QueryToTable", "SourceType=Query", "DestType=Table",
                                              "Sql=select id, customer, amount, ordered from orders_a{<br>}where id >= 2;",
                                              "DestSchema=" + Target->Schema, "DestTable=orders_copy", "LoadType=1",
                                              "ErrorsToAllow=0"});
    std::unique_ptr<TConvertSession> session = Factory.OpenSession(file);
    EXPECT_TRUE(Run(*session));
    // "where id >= 2" keeps ids 2 and 3, which are ExpectedA without its first row.
    EXPECT_EQ(TargetRows("orders_copy"), ExpectedA(TargetKind).mid(1));
    session->SaveToFile(file);
    EXPECT_EQ(TMyIniFile(file).ReadString("Load", "Sql", ""),
              "select id, customer, amount, ordered from orders_a{<br>}where id >= 2;");
    // LoadType was given as the number 1 and must be saved as "1".
    EXPECT_EQ(TMyIniFile(file).ReadString("Load", "LoadType", ""), "1");
}

TEST_P(SessionRunTest, SimilarTablesGoIntoOneTable)
{
    CreateTargetTable("all_orders");
    // SelectedItems lists both source tables, so the session has 2 items that load into the single
    // table all_orders.
    const QString file = Write("orders.uls", {"[Load]", "ConvertType=TableSetToTable", "SourceType=TableSet",
                                              "DestType=Table", "SourceSchema=main", "SelectedItems=orders_a,orders_b",
                                              "DestSchema=" + Target->Schema, "DestTable=all_orders", "LoadType=0"});
    std::unique_ptr<TConvertSession> session = Factory.OpenSession(file);
    EXPECT_EQ(session->GetItemCount(), 2);
    EXPECT_TRUE(Run(*session));
    const QStringList rows = TargetRows("all_orders");
    // 5 rows: 3 from orders_a plus 2 from orders_b. Ordering by id puts ids 1 to 3 before 11 and
    // 12.
    ASSERT_EQ(rows.size(), 5);
    EXPECT_EQ(rows.mid(0, 3), ExpectedA(TargetKind));
    // Only the prefix is checked, because ExpectedA gives no per-target rendering for orders_b's
    // amounts and times.
    EXPECT_TRUE(rows.at(3).startsWith("11|Cid|")) << rows.at(3).toStdString();
    EXPECT_TRUE(Executor.FailedItems().isEmpty());
}

TEST_P(SessionRunTest, ManyTablesCreateTheMissingTargets)
{
    CreateTargetTable("orders_b");
    // The pre-existing row 99 must disappear, which shows that LoadType=Replace empties a table
    // before loading it.
    Target->Execute(QStringLiteral("insert into orders_b values (99, 'old', 1, null)"));
    // TableMaps entries are separated by '|' and each has three ';' fields. The destination "to be
    // created" marks orders_a, which is missing in the target, while orders_b maps onto the
    // existing table.
    const QString file = Write("orders.ula", {"[Load]", "ConvertType=TableSetToTableSet", "SourceType=TableSet",
                                              "DestType=TableSet", "SourceSchema=main", "SelectedItems=orders_a,orders_b",
                                              "DestSchema=" + Target->Schema, "LoadType=Replace",
                                              "TableMaps=-1;orders_a;to be created|-1;orders_b;orders_b"});
    std::unique_ptr<TConvertSession> session = Factory.OpenSession(file);
    EXPECT_EQ(session->GetItemCount(), 2);
    EXPECT_TRUE(Run(*session));
    // On failure the run log is printed to show which item failed and why.
    EXPECT_TRUE(Executor.FailedItems().isEmpty()) << RunLog().toStdString();
    EXPECT_EQ(Target->Rows("select count(*) from orders_a"), QStringList{"3"});
    EXPECT_EQ(Target->Rows("select id from orders_b order by id"), (QStringList{"11", "12"})) << "Replace emptied it first";
    session->SaveToFile(file);
    const QString maps = TMyIniFile(file).ReadString("Load", "TableMaps", "");
    // Only the prefix is checked, since the destination part of the orders_a entry may change once
    // the run has created the table.
    EXPECT_TRUE(maps.startsWith("-1;orders_a;")) << maps.toStdString();
    // The run builds field maps, so the save is expected to write a non-empty FieldsMaps key.
    EXPECT_FALSE(TMyIniFile(file).ReadString("Load", "FieldsMaps", "").isEmpty());
}

// Each bad file must fail to open with an error naming the file and, where given, a fragment of
// the message. The file must stay byte for byte as written, with no .bak beside it.
TEST_P(SessionRunTest, BadFilesFailWithTheirNameAndAreNeverRewritten)
{
    CreateTargetTable("orders_copy");
    struct TCase
    {
        const char *name;
        QByteArray content;
        const char *messagePart;
    };
    // The binary content is built with an explicit length so its embedded zero bytes are kept. A
    // const char* alone would stop at the first zero.
    const QList<TCase> cases = {
        {"missing_table.uld",
         "[Load]\r\nConvertType=TableToTable\r\nSourceType=Table\r\nDestType=Table\r\nSourceSchema=main\r\n"
         "SourceTable=no_such_table\r\nDestTable=orders_copy\r\n",
         "no_such_table"},
        {"bad_columns.uld",
         "[Load]\r\nConvertType=TableToTable\r\nSourceType=Table\r\nDestType=Table\r\nSourceSchema=main\r\n"
         "SourceTable=orders_a\r\nColumns=1|x\r\nDestTable=orders_copy\r\n",
         "Columns"},
        {"bad_fields.uld",
         "[Load]\r\nConvertType=TableToTable\r\nSourceType=Table\r\nDestType=Table\r\nSourceSchema=main\r\n"
         "SourceTable=orders_a\r\nDestTable=orders_copy\r\nDestFields=justaname\r\n",
         "TTableDestOptions.LoadFromFile, Parse Fields Error."},
        {"binary.uld", QByteArray("\x00\x01\x02\xff\xfe[Load\x00]", 12), ""},
        {"empty.uld", "", ""},
        {"unknown.xyz", "[Other]\r\nA=1\r\n", "no session kind uses the extension \".xyz\""},
    };
    for (const TCase &c : cases) {
        const QString name = Dir.filePath(QString::fromLatin1(c.name));
        {
            // The inner scope closes the QFile, so its content is written out before OpenSession
            // reads the file.
            QFile file(name);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(c.content);
        }
        const QString error = ErrorOf([&] { Factory.OpenSession(name); });
        EXPECT_FALSE(error.isEmpty()) << c.name;
        // An empty messagePart (binary and empty files) skips the fragment check; the file-name
        // check below still applies.
        if (QByteArray(c.messagePart).size()) {
            EXPECT_TRUE(error.contains(QString::fromLatin1(c.messagePart))) << c.name << ": " << error.toStdString();
        }
        EXPECT_TRUE(error.contains(name)) << c.name << ": " << error.toStdString();
        QFile file(name);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_EQ(file.readAll(), c.content) << c.name << " was rewritten";
        EXPECT_FALSE(QFile::exists(name + ".bak")) << c.name;
    }
}

// Every test of the suite runs for an SQLite target and a PostgreSQL target.
INSTANTIATE_TEST_SUITE_P(Targets, SessionRunTest, ::testing::Values("Sqlite", "Postgres"));

} // namespace
