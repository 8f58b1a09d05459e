/*
 * Tests the SQL window against both SQLite and PostgreSQL. Each parameterised case builds a test
 * side for the kind, a form on that side's connection factory, and an orders_t table of three
 * rows. It then sets SQL text, runs it, and checks the grid, status line, info text and
 * affected-row count. A scripted prompt answers macros that have no definition and records which
 * names were asked. The connection tests at the end need the PostgreSQL server, and use zero-delay
 * timers that fire while Run is handling events, either to stop a run or to start a second run on
 * the same connection.
 */
#include "db/access/DbConnection.h"
#include "db_access/TestServers.h"
#include "ui/PanDBGrid.h"
#include "ui/QueryRowModel.h"
#include "ui/SqlForm.h"
#include "ui/SqlMacroPrompt.h"
#include "ui/support/UiTestSide.h"
#include "ui/support/WidgetInput.h"

#include <QMap>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTextCursor>
#include <QTimer>
#include <gtest/gtest.h>

using uitest::TUiTestSide;

namespace {

// Answers macro prompts from a table and records what was asked; a name
// without an answer is a cancelled prompt.
class TAnsweringPrompt : public ISqlMacroPrompt
{
public:
    // The name is recorded before the lookup, so Asked also lists prompts that were cancelled.
    // When there is no answer, value is left untouched and false is returned.
    bool AskValue(const QString &name, QString &value) override
    {
        Asked << name;
        if (!Answers.contains(name))
            return false;
        value = Answers.value(name);
        return true;
    }

    // QMap compares keys exactly, so an answer only matches a name spelled the way the form passes
    // it.
    QMap<QString, QString> Answers;
    QStringList Asked;
};

class SqlFormTest : public ::testing::TestWithParam<const char *>
{
protected:
    void SetUp() override
    {
        LB_REQUIRE_KIND(GetParam());
        Side = std::make_unique<TUiTestSide>(QString::fromLatin1(GetParam()));
        Form = std::make_unique<TSqlForm>(&Side->Factory);
        // The prompt is installed before any run, so each macro without a definition is answered
        // from the table instead of from a dialog.
        Form->SetMacroPrompt(&Prompt);
        // Three rows with ids 1 to 3 and items pen, ink and pad; every expected grid column in the
        // suite comes from these rows.
        Side->Execute("create table orders_t (id integer, item varchar(20));"
                      "insert into orders_t values (1, 'pen');"
                      "insert into orders_t values (2, 'ink');"
                      "insert into orders_t values (3, 'pad')");
    }

    // Each call replaces the editor text before running, so later runs never see text from earlier
    // ones.
    void Run(const QString &text)
    {
        Form->SetSqlText(text);
        Form->Run();
    }

    // Reads the displayed text of one column, row by row, from the form's current grid model;
    // after the first test, column 0 gives ink, pad.
    QStringList GridColumn(int column) const
    {
        QStringList values;
        TQueryRowModel *model = Form->Grid()->Model();
        for (int row = 0; row < model->rowCount(); ++row)
            values << model->CellText(row, column);
        return values;
    }

    // Side is declared before Form, so it is destroyed after Form and the factory Form points to
    // outlives it.
    std::unique_ptr<TUiTestSide> Side;
    std::unique_ptr<TSqlForm> Form;
    TAnsweringPrompt Prompt;
};

TEST_P(SqlFormTest, DefinedValuesReplaceTheirReferencesAndDefineLinesStayInTheEditor)
{
    // Definitions accept blanks around '=' or none at all, and a quoted value. After substitution
    // the query is select item from orders_t where id >= 2 order by id, which keeps ids 2 and 3.
    const QString text = "DEFINE tab = orders_t\nDEFINE col=item  first = \"2\"\n"
                         "select &&col from &&tab where id >= &&first order by id";
    Run(text);
    ASSERT_TRUE(Form->ShowsGrid()) << Form->InfoText().toStdString();
    EXPECT_EQ(GridColumn(0), (QStringList{"ink", "pad"}));
    // All three references have definitions, so AskValue is never called.
    EXPECT_TRUE(Prompt.Asked.isEmpty());
    // After the run the editor text is exactly what was set, DEFINE lines and && references
    // included.
    EXPECT_EQ(Form->SqlText(), text);
    // The status line is the record count, two blanks, then the elapsed time.
    EXPECT_TRUE(Form->StatusText().startsWith("2 record(s)  ")) << Form->StatusText().toStdString();
    EXPECT_TRUE(Form->StatusText().endsWith(" second(s)"));
}

TEST_P(SqlFormTest, MacrosWithoutDefinitionAreAskedOnceEach)
{
    Prompt.Answers.insert("low", "1");
    Prompt.Answers.insert("high", "2");
    // The answer given for &low is reused by &&low, so low is asked only once. The condition
    // becomes id between 1 and 2 and id <> 1 + 5, which keeps ids 1 and 2.
    Run("select item from orders_t where id between &low and &high and id <> &&low + 5 order by id");
    ASSERT_TRUE(Form->ShowsGrid()) << Form->InfoText().toStdString();
    // Names are asked in the order they first appear in the text.
    EXPECT_EQ(Prompt.Asked, (QStringList{"low", "high"}));
    EXPECT_EQ(GridColumn(0), (QStringList{"pen", "ink"}));
}

TEST_P(SqlFormTest, CancelledPromptLeavesTheMacroEmptyAndTheRunGoesOn)
{
    // There is no answer for shown, so AskValue returns false. The macro becomes empty and the
    // select list reads ", as w", which the server rejects.
    Run("select 'x&name' as v, &shown as w from orders_t where id = 1");
    EXPECT_EQ(Prompt.Asked, (QStringList{"shown"})) << "a macro inside a literal is not asked";
    EXPECT_TRUE(Form->InfoIsError()) << "an empty value leaves a bad statement";
    // After the error, the form is no longer in the running state.
    EXPECT_FALSE(Form->IsRunning());
}

TEST_P(SqlFormTest, ScriptCountsAffectedRowsAndReportsEachThousand)
{
    Side->Execute("create table bulk_t (n integer)");
    if (!Side->IsPostgres())
        Side->Execute("pragma synchronous = off"); // 2500 commits of a file database
    QString script;
    for (int i = 1; i <= 2500; ++i)
        script += QStringLiteral("insert into bulk_t values (%1);\n").arg(i);
    // After 2500 inserts, the update raises n for values 1 to 10 (10 rows). The delete then
    // removes n = 2496 to 2500 (5 rows), for 2515 affected rows in total.
    script += "update bulk_t set n = n + 1 where n <= 10;\ndelete from bulk_t where n > 2495";
    QStringList progress;
    // The slot is connected before Run, because Run returns only after the whole script has ended.
    QObject::connect(Form.get(), &TSqlForm::Progress, [&](const QString &text) { progress << text; });
    Run(script);

    // A script with no select leaves the grid hidden.
    EXPECT_FALSE(Form->ShowsGrid());
    EXPECT_FALSE(Form->InfoIsError()) << Form->InfoText().toStdString();
    EXPECT_EQ(Form->AffectedRows(), 2500 + 10 + 5);
    // A message is emitted as the running total passes each multiple of 1000. A total of 2515
    // never reaches 3000, so there are exactly two messages.
    EXPECT_EQ(progress, (QStringList{"Executing... 1000 Affected", "Executing... 2000 Affected"}));
    // The info text has two lines: the total, then the elapsed time, which ends in a trailing
    // blank.
    const QStringList lines = Form->InfoText().split('\n');
    ASSERT_EQ(lines.size(), 2) << Form->InfoText().toStdString();
    EXPECT_EQ(lines[0], "2515 Affected");
    EXPECT_TRUE(lines[1].endsWith(" seconds. "));
    // 2500 rows inserted minus 5 deleted.
    EXPECT_EQ(Side->Rows("select count(*) from bulk_t"), QStringList{"2495"});
}

TEST_P(SqlFormTest, FailingStatementStopsTheScriptInRedAndTheFormStaysUsable)
{
    Run("insert into orders_t values (4, 'cap');\ninsert into no_such_table values (5);\n"
        "insert into orders_t values (6, 'box')");
    EXPECT_TRUE(Form->InfoIsError());
    EXPECT_TRUE(Form->InfoText().contains("no_such_table")) << Form->InfoText().toStdString();
    EXPECT_TRUE(Form->InfoText().contains("1 Affected"));
    // The first insert stays and the third, after the failure, never ran, so id 4 is the only new
    // row.
    EXPECT_EQ(Side->Rows("select id from orders_t where id > 3"), QStringList{"4"});

    // A failing single select shows an error and no grid.
    Run("select * from no_such_view");
    EXPECT_TRUE(Form->InfoIsError());
    EXPECT_FALSE(Form->ShowsGrid());
    EXPECT_TRUE(Form->InfoText().contains("no_such_view")) << Form->InfoText().toStdString();

    // The same form still runs a query afterwards, and it lists the row inserted before the
    // failure.
    Run("select id from orders_t order by id");
    EXPECT_FALSE(Form->InfoIsError());
    ASSERT_TRUE(Form->ShowsGrid());
    EXPECT_EQ(GridColumn(0), (QStringList{"1", "2", "3", "4"}));
}

// A text of several statements is a script even when it begins with a
// select: every statement runs, and the last one's rows fill the grid.
TEST_P(SqlFormTest, SeveralStatementsBeginningWithSelectRunAsAScript)
{
    // The insert gives the only affected row; the grid holds the rows of the last select.
    Run("select count(*) from orders_t;\ninsert into orders_t values (9, 'cup');\nselect item from orders_t where id = 9;");
    ASSERT_TRUE(Form->ShowsGrid()) << Form->InfoText().toStdString();
    EXPECT_EQ(GridColumn(0), QStringList{"cup"});
    EXPECT_EQ(Form->AffectedRows(), 1);

    // One statement with a trailing semicolon is still treated as a query, with a record count in
    // the status.
    Run("select item from orders_t where id = 9;");
    ASSERT_TRUE(Form->ShowsGrid()) << "one statement with its semicolon is a query: " << Form->InfoText().toStdString();
    EXPECT_TRUE(Form->StatusText().startsWith("1 record(s)  ")) << Form->StatusText().toStdString();
}

TEST_P(SqlFormTest, OnlyTheSelectedTextRuns)
{
    Form->SetSqlText("delete from orders_t;\nselect item from orders_t where id = 2");
    QTextCursor cursor(Form->Editor()->document());
    // indexOf returns a qsizetype while setPosition takes an int, hence the cast. The anchor sits
    // at the start of the select.
    cursor.setPosition(static_cast<int>(Form->SqlText().indexOf("select")));
    // KeepAnchor extends the selection to the end of the document, so it covers the whole select
    // and none of the delete.
    cursor.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
    Form->Editor()->setTextCursor(cursor);
    Form->Run();
    ASSERT_TRUE(Form->ShowsGrid()) << Form->InfoText().toStdString();
    EXPECT_EQ(GridColumn(0), QStringList{"ink"});
    // The unselected delete never ran, so all three rows remain.
    EXPECT_EQ(Side->Rows("select count(*) from orders_t"), QStringList{"3"});
}

TEST_P(SqlFormTest, CommentsBeforeSelectKeepATextAQueryWithItsCount)
{
    // A line comment, then a block comment spanning two lines, come before the select; the text is
    // still a query with its count.
    Run("-- all orders\n/* counted\n too */\nselect id from orders_t order by id");
    ASSERT_TRUE(Form->ShowsGrid()) << Form->InfoText().toStdString();
    EXPECT_TRUE(Form->StatusText().startsWith("3 record(s)  ")) << Form->StatusText().toStdString();
}

TEST_P(SqlFormTest, BinaryCellsShowAsHexInTheViewer)
{
    // Each kind spells the same three-byte value its own way: decode from hex for PostgreSQL, an
    // x'' literal for SQLite.
    Run(Side->IsPostgres() ? "select decode('0a1bff', 'hex') as b, 7 as n" : "select x'0A1BFF' as b, 7 as n");
    ASSERT_TRUE(Form->ShowsGrid()) << Form->InfoText().toStdString();
    TQueryRowModel *model = Form->Grid()->Model();
    // The viewer shows the bytes as upper-case hex.
    EXPECT_EQ(Form->CellViewerText(model->index(0, 0)), "0A1BFF");
    EXPECT_TRUE(Form->CellViewerText(model->index(0, 1)).isNull()) << "a number opens no viewer";
}

TEST_P(SqlFormTest, FileRoundTrip)
{
    QTemporaryDir folder;
    const QString file = folder.filePath("q.sql");
    // The non-ASCII comment checks that saving and loading keep the characters intact; the
    // trailing line break has to survive too.
    Form->SetSqlText("select 1;\n-- ünïcode\n");
    Form->SaveSqlFile(file);
    // A second form loads the file, so the comparison cannot rest on anything the first form still
    // holds.
    TSqlForm other(&Side->Factory);
    other.LoadSqlFile(file);
    EXPECT_EQ(other.SqlText(), Form->SqlText());
    // Loading a file that does not exist throws.
    EXPECT_THROW(other.LoadSqlFile(folder.filePath("missing.sql")), std::exception);
}

// Every TEST_P above runs twice, once with each kind name passed to SetUp.
INSTANTIATE_TEST_SUITE_P(Kinds, SqlFormTest, ::testing::Values("Sqlite", "Postgres"));

// The server ends the window's session: the run shows the error, the window
// stays usable, and the next run connects again.
TEST(SqlFormConnectionTest, LostConnectionIsToldAndTheNextRunConnectsAgain)
{
    LB_REQUIRE_SERVER_ENV(uitest::PostgresVariables());
    // A second side gives a separate session from which to end the first one's session.
    TUiTestSide side("Postgres");
    TUiTestSide admin("Postgres");
    // pg_backend_pid returns the server process serving side's session; value(0) takes the single
    // row.
    const QString pid = side.Rows("select pg_backend_pid()").value(0);
    TSqlForm form(&side.Factory);
    // The session is ended before the form's first run, so that run meets a dead connection.
    admin.Execute("select pg_terminate_backend(" + pid + ")");

    form.SetSqlText("select 42 as answer");
    form.Run();
    EXPECT_TRUE(form.InfoIsError());
    EXPECT_FALSE(form.InfoText().trimmed().isEmpty());
    EXPECT_FALSE(form.IsRunning());

    // The text is not set again: the same form reconnects on its own and shows 42.
    form.Run();
    ASSERT_TRUE(form.ShowsGrid()) << form.InfoText().toStdString();
    EXPECT_EQ(form.Grid()->Model()->CellText(0, 0), "42");
}

// While the server works the window handles its events: a timer fires and
// the Stop command reaches the script, which ends after the statement running.
TEST(SqlFormConnectionTest, WindowStaysLiveAndStopEndsTheScript)
{
    LB_REQUIRE_SERVER_ENV(uitest::PostgresVariables());
    TUiTestSide side("Postgres");
    side.Execute("create table stop_t (n integer)");
    TSqlForm form(&side.Factory);
    bool sawRunning = false;
    // A zero-delay timer can only fire while an event loop runs. Here only Run processes events,
    // so the slot sees the form mid-run.
    QTimer::singleShot(0, &form, [&] {
        sawRunning = form.IsRunning();
        form.StopRun();
    });
    // The half-second sleep keeps the first statement busy while the timer fires; both inserts
    // come after it.
    form.SetSqlText("select pg_sleep(0.5);\ninsert into stop_t values (1);\ninsert into stop_t values (2)");
    form.Run();
    EXPECT_TRUE(sawRunning) << "events were handled during the run";
    EXPECT_FALSE(form.IsRunning());
    EXPECT_TRUE(form.InfoText().contains("Stopped by the user.")) << form.InfoText().toStdString();
    // The stop took effect after the sleep and before either insert.
    EXPECT_EQ(side.Rows("select count(*) from stop_t"), QStringList{"0"});
}

// Two windows on one connection: while the first one's statement runs, the
// second is told that the connection is busy and stays usable.
TEST(SqlFormConnectionTest, SecondWindowOnABusyConnectionIsRefused)
{
    LB_REQUIRE_SERVER_ENV(uitest::PostgresVariables());
    TUiTestSide side("Postgres");
    // Both forms take the same factory, so they share one connection.
    TSqlForm first(&side.Factory);
    TSqlForm second(&side.Factory);
    second.SetSqlText("select 2 as n");
    // The second run is queued and starts while the first form waits on pg_sleep, so it finds the
    // connection busy.
    QTimer::singleShot(0, &second, [&] { second.Run(); });
    first.SetSqlText("select pg_sleep(0.5), 1 as n");
    first.Run();

    ASSERT_TRUE(first.ShowsGrid()) << first.InfoText().toStdString();
    EXPECT_TRUE(second.InfoIsError());
    EXPECT_TRUE(second.InfoText().contains("still running another statement")) << second.InfoText().toStdString();
    // Once the first run has finished, the same second form runs its text normally.
    second.Run();
    ASSERT_TRUE(second.ShowsGrid()) << second.InfoText().toStdString();
    EXPECT_EQ(second.Grid()->Model()->CellText(0, 0), "2");
}

} // namespace
