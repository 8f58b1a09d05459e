/*
 * Runs whole conversion items from a SQLite source table into a SQLite or PostgreSQL target, with
 * each parameter case fixing the kind and whether the writer writes in batches. SetUp opens the
 * source and target in a temporary directory, builds a session on both connections, sets the
 * writer's batch mode, and makes a logging outputer whose OnRow hook runs on each progress report.
 * A test then calls CreateSource, CreateTarget and AddItem, then Run, and reads back the target
 * ids, the rejected-row file, the status and the log. TearDown releases the outputer, the session
 * and the target in that order.
 */
#pragma once

// Whole items through the engine, from a SQLite source into SQLite and into
// the PostgreSQL test server, each target written in batches and one
// statement per row.
#include "engine/FileWriterTestSupport.h"
#include "engine/LogFileTexts.h"
#include "engine/RecordingViews.h"
#include "engine/support/EngineTestKinds.h"
#include "engine/support/TargetDatabase.h"
#include "engine/support/TestSession.h"

#include "engine/ConvertSessionExecutor.h"
#include "engine/GridBatchOutputer.h"
#include "engine/LogConvertOutputer.h"

#include <QSet>
#include <functional>
#include <gtest/gtest.h>

namespace enginetest {

// Kind is the target kind's name. ArrayWrite chooses batches or one statement per row.
struct TConversionCase
{
    const char *Kind;
    bool ArrayWrite;
};

inline void PrintTo(const TConversionCase &c, std::ostream *out)
{
    *out << c.Kind << (c.ArrayWrite ? " in batches" : " row by row");
}

// For example "Sqlite_Batches" or "Postgres_Rows".
inline std::string ConversionCaseName(const ::testing::TestParamInfo<TConversionCase> &info)
{
    return std::string(info.param.Kind) + (info.param.ArrayWrite ? "_Batches" : "_Rows");
}

inline auto ConversionCases()
{
    // Every kind in both write modes: four cases.
    return ::testing::Values(TConversionCase{"Sqlite", true}, TConversionCase{"Sqlite", false},
                             TConversionCase{"Postgres", true}, TConversionCase{"Postgres", false});
}

using TIds = QList<int>;

// Calls a hook on every row's progress, e.g. to stop the run or break it.
class THookedOutputer : public TLogConvertOutputer
{
public:
    using TLogConvertOutputer::TLogConvertOutputer;
    // When empty, progress reports are ignored.
    std::function<void(TConvertStatus &)> OnRow;

protected:
    void HandleProgress(TConvertStatus &status) override
    {
        if (OnRow)
            OnRow(status);
    }
};

class TConversionFixture : public ::testing::TestWithParam<TConversionCase>
{
protected:
    void SetUp() override
    {
        Target = std::make_unique<TTargetDatabase>(QString::fromLatin1(GetParam().Kind));
        // The PostgreSQL cases need the server's environment variables.
        if (Target->IsPostgres())
            LB_REQUIRE_SERVER_ENV(TTargetDatabase::PostgresVariables());
        RegisterEngineTestKinds();
        ASSERT_TRUE(Home.IsValid());
        ASSERT_TRUE(Dir.isValid());
        OpenSqlite(Source, Dir.filePath(QStringLiteral("source.db")));
        Target->Open(Dir.path());
        // The session keeps a pointer to the target's connection.
        Session = std::make_unique<TSession>(&Source, &Target->Connection, Target->Kind());
        Session->Dest.Writer.SetArrayWrite(GetParam().ArrayWrite);
        Outputer = std::make_unique<THookedOutputer>(Dir.filePath(QStringLiteral("run.log")));
    }

    void TearDown() override
    {
        // The session is reset before the target, so its pointer to the target's connection stays
        // valid while it goes.
        Outputer.reset();
        Session.reset();
        Target.reset();
    }

    // src(id, name, amount, born, note) with rows 1..count; the rows whose
    // id is in one of the sets carry a value the target refuses.
    void CreateSource(int count, std::function<bool(int)> badNumber = {}, std::function<bool(int)> badDate = {},
                      std::function<bool(int)> duplicateName = {}, std::function<bool(int)> nullNote = {},
                      std::function<bool(int)> longName = {})
    {
        // amount and born are text columns, so values the target cannot take still reach it.
        Exec(Source, QStringLiteral("create table src (id int, name varchar(20), amount varchar(20), born varchar(20), "
                                    "note text)"));
        TDbQuery insert(&Source);
        insert.setSql(QStringLiteral("insert into src values (:id, :name, :amount, :born, :note)"));
        // One transaction covers all the inserts.
        Source.startTransaction();
        for (int i = 1; i <= count; ++i) {
            insert.paramByName("id").setInt32(i);
            QString name = QStringLiteral("n%1").arg(i);
            // "n1" repeats row 1's name, which breaks the target's unique name.
            if (duplicateName && duplicateName(i))
                name = QStringLiteral("n1");
            // Longer than the target's varchar(10).
            if (longName && longName(i))
                name = QStringLiteral("a name too long %1").arg(i);
            insert.paramByName("name").setText(name);
            insert.paramByName("amount").setText(badNumber && badNumber(i) ? QStringLiteral("abc")
                                                                            : QStringLiteral("%1.50").arg(i));
            insert.paramByName("born").setText(badDate && badDate(i) ? QStringLiteral("2020-13-45")
                                                                      : QStringLiteral("2020-01-%1").arg(i % 28 + 1, 2, 10, QLatin1Char('0')));
            insert.paramByName("note").setText(nullNote && nullNote(i) ? QStringLiteral("null") : QStringLiteral("note %1").arg(i));
            insert.execute();
        }
        Source.commit();
    }

    void CreateTarget()
    {
        const bool sqlite = !Target->IsPostgres();
        // SQLite does not enforce varchar lengths or date validity, so the SQLite target adds
        // checks. datetime(born) is NULL for a date such as month 13.
        Exec(Target->Connection,
             QStringLiteral("create table %1 (id int, name varchar(10) unique, amount numeric(12,2), born timestamp, "
                            "note text not null%2)")
                 .arg(Target->Table("tgt"),
                      sqlite ? QStringLiteral(", check (length(name) <= 10), check (datetime(born) is not null)") : QString()));
    }

    void AddItem(const QString &name = QStringLiteral("src"), const QString &sql = QStringLiteral("select * from src order by id"))
    {
        TItem item;
        item.Name = name;
        item.SourceSql = sql;
        item.SourceTable = QStringLiteral("src");
        item.TargetSchema = Target->Schema;
        item.TargetTable = QStringLiteral("tgt");
        Session->Items.append(item);
    }

    bool Run()
    {
        // The outputer and session are set on every Run. The result is Execute's.
        Executor.SetOutputer(Outputer.get());
        Executor.SetSession(Session.get());
        return Executor.Execute();
    }

    TConvertStatus &Status() { return Executor.Converter().Status(); }

    TIds TargetIds()
    {
        TIds ids;
        for (const QString &id : Rows(Target->Connection, QStringLiteral("select id from %1 order by id").arg(Target->Table("tgt"))))
            ids << id.toInt();
        return ids;
    }

    // The rejected rows of item "src" go to src_bad.csv under the documents folder.
    QString BadFile() const { return FileUtil::DocumentsFolder() + QStringLiteral("/Lumenbridge/src_bad.csv"); }

    // The first column of every line of the rejected-row file, in file order.
    TIds BadFileIds() const
    {
        QByteArray bytes = filewriters::ReadBytes(BadFile());
        // ReadBytes gives "<missing>" when there is no file, which counts as no rejected rows.
        if (bytes == "<missing>")
            return {};
        EXPECT_TRUE(bytes.startsWith(filewriters::Utf8Bom));
        // Drops the three bytes of the UTF-8 byte order mark.
        bytes = bytes.mid(3);
        TIds ids;
        for (const QString &line : QString::fromUtf8(bytes).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts)) {
            EXPECT_TRUE(line.startsWith('"')) << line.toStdString();
            // The first field, with its quotes removed: a line starting "12","n12" gives 12.
            ids << line.section(QLatin1Char(','), 0, 0).remove(QLatin1Char('"')).toInt();
        }
        return ids;
    }

    // Ids(1, 5, with Every(i, 2) as bad) gives 1, 3 and 5. With no predicate, every id is kept.
    static TIds Ids(int from, int to, const std::function<bool(int)> &bad = {})
    {
        TIds ids;
        for (int i = from; i <= to; ++i) {
            if (!bad || !bad(i))
                ids << i;
        }
        return ids;
    }

    QStringList LogTexts() const { return LogFileTexts(Dir.filePath(QStringLiteral("run.log"))); }

    filewriters::ScopedHome Home;
    QTemporaryDir Dir;
    TDbConnection Source;
    std::unique_ptr<TTargetDatabase> Target;
    std::unique_ptr<TSession> Session;
    std::unique_ptr<THookedOutputer> Outputer;
    TConvertSessionExecutor Executor;
};

inline bool Every(int i, int n)
{
    // True for multiples of n, 0 included: Every(6, 3) holds and Every(7, 3) does not.
    return i % n == 0;
}

} // namespace enginetest
