// The PostgreSQL reader on a server table larger than many fetches, while
// a target on the same logon commits between the fetches.
#include "support/EngineTestKinds.h"
#include "support/TargetDatabase.h"

#include "engine/postgres/PostgresReader.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using namespace enginetest;

// Each test first passes the PostgreSQL variables of the target to LB_REQUIRE_SERVER_ENV, then
// opens the target in a fresh temporary directory and builds its two tables there.
class PostgresReaderTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        LB_REQUIRE_SERVER_ENV(TTargetDatabase::PostgresVariables());
        RegisterEngineTestKinds();
        ASSERT_TRUE(Dir.isValid());
        Target.Open(Dir.path());
        // generate_series(1, Rows) fills ids 1 to 20000 with the text 'row N', so every row's
        // values follow from its position in id order; the "copied" table starts empty and takes
        // one id per commit the test makes.
        Exec(Target.Connection, QStringLiteral("create table %1 (id int, t text); "
                                               "insert into %1 select g, 'row ' || g from generate_series(1, %2) g; "
                                               "create table %3 (id int)")
                                    .arg(Target.Table("big"))
                                    .arg(Rows)
                                    .arg(Target.Table("copied")));
    }

    // What the logon's other session is running now, as the server sees it.
    QStringList ReaderStatements()
    {
        // pid <> pg_backend_pid() leaves out the asking session itself, and lower() lets the
        // caller match a "fetch" prefix whatever case the reader used.
        return enginetest::Rows(Target.Connection,
                                QStringLiteral("select lower(query) from pg_stat_activity where pid <> pg_backend_pid() "
                                               "and datname = current_database() and query ilike '%%big%%' "
                                               "or query ilike 'fetch%%'"));
    }

    // At 100 rows per fetch this is 200 fetches, and a commit every 1000 rows puts 20 commits
    // between them.
    static constexpr int Rows = 20000;
    QTemporaryDir Dir;
    TTargetDatabase Target{QStringLiteral("Postgres")};
};

// The reader must hand back every row in order while the test commits on the logon's connection
// every thousand rows, and halfway through another session must be running a FETCH, so the rows
// come from a server-side cursor a fetch at a time.
TEST_F(PostgresReaderTest, ALargeReadGoesOnThroughACursorAcrossCommitsOnTheLogon)
{
    TPostgresReader reader;
    reader.SetConnection(&Target.Connection);
    reader.SetItemType(QStringLiteral("Query"));
    reader.SetSqlText(QStringLiteral("select id, t from %1 order by id").arg(Target.Table("big")));
    // 100 rows per fetch, far below Rows, so the read needs many round trips to the server.
    reader.SetFetchRows(100);
    reader.Open();
    reader.GotoIndex(1);
    // In PostgreSQL a cursor declared without hold closes when its transaction commits, so reading
    // through the logon's connection would run into the commit at row 1000.
    EXPECT_NE(reader.ReadingConnection(), &Target.Connection) << "reads through a connection of its own";
    // The count is already Rows right after Open, before any row has been read.
    EXPECT_EQ(reader.GetRecordCount(), Rows);

    qint64 read = 0;
    bool inOrder = true;
    QStringList midway;
    for (; reader.HasNext(); reader.Next()) {
        ++read;
        // inOrder turns false at the first row whose id is not its 1-based position or whose text
        // is not "row N"; for example the fifth row must hold "5" and "row 5".
        inOrder = inOrder && reader.GetValue(0) == QString::number(read) && reader.GetValue(1) == QStringLiteral("row %1").arg(read);
        // Rows 1000, 2000 and so on up to 20000 give 20 commits, the count checked after the loop.
        if (read % 1000 == 0) {
            // The target's commit on the logon's connection.
            Target.Connection.startTransaction();
            Exec(Target.Connection, QStringLiteral("insert into %1 values (%2)").arg(Target.Table("copied")).arg(read));
            Target.Connection.commit();
        }
        // Row 10000, while the cursor is still open and half of the fetches are still to come.
        if (read == Rows / 2)
            midway = ReaderStatements();
    }
    reader.Close();
    EXPECT_EQ(read, Rows);
    EXPECT_TRUE(inOrder);
    // 20000 / 1000 = 20 inserts, one per commit, every one of them kept.
    EXPECT_EQ(Count(Target.Connection, Target.Table("copied")), Rows / 1000);
    // Passes when any statement listed at the midway point starts with "fetch"; the failure
    // message joins them all.
    EXPECT_TRUE(std::any_of(midway.cbegin(), midway.cend(), [](const QString &statement) {
        return statement.startsWith(QStringLiteral("fetch"));
    })) << "no server-side cursor was fetched from: " << midway.join(" | ").toStdString();
}

// The own connection reads what the logon would: unqualified names through
// the logon's search path, and a table of the logon's own session (which
// only the logon sees) through the logon itself.
TEST_F(PostgresReaderTest, ReadsWhatTheLogonSeesUnderTheSameNames)
{
    // The public table of the same name holds only -1, and the search path is set on the logon's
    // session alone, so a reader getting 1 has taken the logon's path over.
    Exec(Target.Connection, QStringLiteral("create table public.%1 (id int); insert into public.%1 values (-1); "
                                           "set search_path to %2, public")
                                .arg(QStringLiteral("big"), Target.Schema));
    // A temporary table lives only in the logon's session, so no other connection can find it.
    Exec(Target.Connection, QStringLiteral("create temporary table only_here (id int); insert into only_here values (7)"));
    // Opens a reader on the given SQL, hands back through the pointer the connection it read with,
    // and returns the first column of the first row, or an empty string when there is no row.
    const auto firstIdOf = [this](const QString &sql, TDbConnection **through) {
        TPostgresReader reader;
        reader.SetConnection(&Target.Connection);
        reader.SetItemType(QStringLiteral("Query"));
        reader.SetSqlText(sql);
        reader.SetFetchRows(100);
        reader.Open();
        reader.GotoIndex(1);
        *through = reader.ReadingConnection();
        const QString id = reader.HasNext() ? reader.GetValue(0) : QString();
        reader.Close();
        return id;
    };

    TDbConnection *through = nullptr;
    EXPECT_EQ(firstIdOf(QStringLiteral("select id from big order by id"), &through), QStringLiteral("1"))
        << "the schema first on the logon's search path, not public";
    EXPECT_NE(through, &Target.Connection);
    EXPECT_EQ(firstIdOf(QStringLiteral("select id from only_here"), &through), QStringLiteral("7"));
    // The temporary table is read through the logon's connection itself, the only session that
    // sees it.
    EXPECT_EQ(through, &Target.Connection);
    // Drops the public table this test made, leaving only the tables of the target's own schema.
    Exec(Target.Connection, QStringLiteral("drop table public.big"));
}

} // namespace
