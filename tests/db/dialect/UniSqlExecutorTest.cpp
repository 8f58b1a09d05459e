/*
 * Tests the script executor on an Oracle-kind connection to a scripted database. A multi-statement
 * script must reach the database as its exact separate statements, because unscripted text would
 * throw. The first failing statement stops the run and its error propagates to the caller. An
 * executor with no connection refuses with an application error.
 */
#include "app/AppException.h"
#include "app/Log.h"
#include "app/Logger.h"
#include "app/RecordingAppender.h"
#include "db/UniSqlExecutor.h"
#include "db/access/DbException.h"
#include "db/dialect/DialectTestSupport.h"

namespace {

class UniSqlExecutorTest : public TScriptedKindTest
{
protected:
    UniSqlExecutorTest() : TScriptedKindTest(QStringLiteral("Oracle")) {}

    void SetUp() override
    {
        TScriptedKindTest::SetUp();
        // The base SetUp runs first so that Connection exists before the executor is given it.
        Executor.SetConnection(Connection.get());
    }

    TUniSqlExecutor Executor;
};

TEST_F(UniSqlExecutorTest, RunsEveryStatementOfAScript)
{
    Database.accept(QStringLiteral("create table a (x int)"));
    Database.accept(QStringLiteral("insert into a values (1)"), 1);
    // The trigger is a single statement despite its inner semicolons; in the script it ends with a
    // slash line, which is not part of the expected text.
    Database.accept(QStringLiteral("create or replace trigger a_bi before insert on a for each row\nbegin\n"
                                   "  :new.x := :new.x + 1;\nend;"));
    const QString script = QStringLiteral("create table a (x int);\ninsert into a values (1);\n"
                                          "create or replace trigger a_bi before insert on a for each row\nbegin\n"
                                          "  :new.x := :new.x + 1;\nend;\n/\n");
    RecordingAppender appender(TLogLevel::Debug);
    TLog::GetLogger()->AddAppender(&appender);
    EXPECT_TRUE(Executor.Execute(script));
    TLog::GetLogger()->RemoveAppender(&appender);
    EXPECT_TRUE(Executor.Succeeded());
    EXPECT_EQ(TakeLog().size(), 3);
    // The whole script is logged once at debug level, preceded by the level tag.
    EXPECT_TRUE(appender.messages.contains(LogLevelTag(TLogLevel::Debug) + script));
}

TEST_F(UniSqlExecutorTest, StopsAtTheFirstFailingStatementAndRaisesItsError)
{
    Database.accept(QStringLiteral("insert into a values (1)"), 1);
    Database.fail(QStringLiteral("insert into missing values (2)"), QStringLiteral("ORA-00942: table or view does not exist"));
    Database.accept(QStringLiteral("insert into a values (3)"), 1);
    try {
        Executor.Execute(QStringLiteral(
            "insert into a values (1);\ninsert into missing values (2);\ninsert into a values (3);"));
        FAIL() << "the failing statement did not raise";
    } catch (const DbException &error) {
        EXPECT_EQ(error.message(), QStringLiteral("ORA-00942: table or view does not exist"));
    }
    EXPECT_FALSE(Executor.Succeeded());
    // The third statement was never sent, which shows the run stopped at the failure.
    EXPECT_EQ(TakeLog(), QStringList({"insert into a values (1)", "insert into missing values (2)"}));

    // The next run starts clean.
    EXPECT_TRUE(Executor.Execute(QStringLiteral("insert into a values (3)")));
    EXPECT_TRUE(Executor.Succeeded());
}

TEST_F(UniSqlExecutorTest, WithoutConnectionItRefusesClearly)
{
    // No SetConnection call, so Execute has nothing to run against.
    TUniSqlExecutor executor;
    try {
        executor.Execute(QStringLiteral("select 1 from dual"));
        FAIL() << "ran without a connection";
    } catch (const AppException &error) {
        EXPECT_EQ(error.message(), QStringLiteral("TUniSqlExecutor.Execute: no connection"));
    }
}

} // namespace
