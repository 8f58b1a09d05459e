/*
 * Checks that TSqlScriptSplitter::split cuts scripts into statements, and checks the macro helpers
 * of TDbScript. The texts helper renders each statement as "line:sql", where line is the line on
 * which the statement starts. Plain statements lose their closing semicolon, while PL/SQL blocks
 * keep theirs and end at a "/" line. Semicolons inside literals, comments, dollar quotes and
 * q-quotes never split a statement.
 */
#include "TestServers.h"
#include "db/access/DbScript.h"
#include "db/access/SqlScriptSplitter.h"

#include <gtest/gtest.h>

namespace {

// Joins the start line and the text, so one string comparison checks both at once.
QStringList texts(const QString &script)
{
    QStringList result;
    for (const TSqlScriptSplitter::TStatement &statement : TSqlScriptSplitter::split(script))
        result << QStringLiteral("%1:%2").arg(statement.line).arg(statement.sql);
    return result;
}

struct TSplitCase
{
    const char *name;
    const char *script;
    QStringList statements;
};

TEST(SqlScriptSplitterTest, SplitsAtSemicolonsOutsideLiteralsCommentsAndBlocks)
{
    const TSplitCase cases[] = {
        {"plain", "select 1; select 2;\nselect 3", {"1:select 1", "1:select 2", "2:select 3"}},
        {"literals", "insert into t values ('a;b', \"c;d\");select ';'", {"1:insert into t values ('a;b', \"c;d\")", "1:select ';'"}},
        {"comments", "-- one; two\nselect 1; /* ; */ select 2;", {"2:select 1", "2:select 2"}},
        {"only comments", "-- nothing here;\n/* nor; here */\n;;", {}},
        {"oracle procedure",
         "create or replace procedure p is\n  v number;\nbegin\n  v := 1;\nend;\n/\nselect 1 from dual;",
         {"1:create or replace procedure p is\n  v number;\nbegin\n  v := 1;\nend;", "7:select 1 from dual"}},
        {"oracle trigger",
         "CREATE TRIGGER trg BEFORE INSERT ON t FOR EACH ROW\nBEGIN\n  :new.id := 1;\nEND;\n/\n",
         {"1:CREATE TRIGGER trg BEFORE INSERT ON t FOR EACH ROW\nBEGIN\n  :new.id := 1;\nEND;"}},
        {"anonymous block", "declare\n x int;\nbegin\n null;\nend;\n/\n", {"1:declare\n x int;\nbegin\n null;\nend;"}},
        {"package", "create package pk as\n procedure p;\nend pk;\n/", {"1:create package pk as\n procedure p;\nend pk;"}},
        {"postgres function",
         "create function f() returns int as $$ begin return 1; end; $$ language plpgsql;\nselect f();",
         {"1:create function f() returns int as $$ begin return 1; end; $$ language plpgsql", "2:select f()"}},
        {"postgres trigger", "create trigger t before insert on x for each row execute function f();\nselect 1;",
         {"1:create trigger t before insert on x for each row execute function f()", "2:select 1"}},
        {"transaction begin", "begin;\ninsert into t values (1);\ncommit;",
         {"1:begin", "2:insert into t values (1)", "3:commit"}},
        {"slash ends plain statement", "select 1\n/\nselect 2", {"1:select 1", "3:select 2"}},
        {"view", "create view v as select 1;select 2", {"1:create view v as select 1", "1:select 2"}},
        {"oracle q-quote brackets", "select q'[it's; here]' from dual;select 2",
         {"1:select q'[it's; here]' from dual", "1:select 2"}},
        {"oracle q-quote pairs", "select Q'{a;'}', q'(b;')', q'<c;'>', nq'!d;'!' from dual;select 2",
         {"1:select Q'{a;'}', q'(b;')', q'<c;'>', nq'!d;'!' from dual", "1:select 2"}},
        {"oracle q-quote nested bracket", "select q'[a]b;]' from dual; select 3",
         {"1:select q'[a]b;]' from dual", "1:select 3"}},
        {"word ending in q", "select seq'x;y' from t;select 4", {"1:select seq'x;y' from t", "1:select 4"}},
        {"db2 global temporary table",
         "DECLARE GLOBAL TEMPORARY TABLE session.t (a int) ON COMMIT PRESERVE ROWS NOT LOGGED;\ninsert into session.t values (1);",
         {"1:DECLARE GLOBAL TEMPORARY TABLE session.t (a int) ON COMMIT PRESERVE ROWS NOT LOGGED",
          "2:insert into session.t values (1)"}},
        {"postgres cursor", "declare c1 no scroll cursor for select 1;\nfetch c1;",
         {"1:declare c1 no scroll cursor for select 1", "2:fetch c1"}},
        {"anonymous block with cursor", "declare\n cursor c is select 1 from dual;\nbegin\n null;\nend;\n/\nselect 5",
         {"1:declare\n cursor c is select 1 from dual;\nbegin\n null;\nend;", "7:select 5"}},
    };
    for (const TSplitCase &c : cases)
        EXPECT_EQ(texts(QString::fromUtf8(c.script)), c.statements) << c.name;
}

// findMacros returns each name once, in its first spelling, whether written "&" or "&&". It skips
// names inside literals and comments.
TEST(SqlScriptSplitterTest, FindsAndExpandsMacrosOutsideLiterals)
{
    const QString sql = QStringLiteral("select &col, '&notme' from &&tab -- &comment\nwhere x = &Col");
    EXPECT_EQ(TDbScript::findMacros(sql), (QStringList{"col", "tab"}));
    // Lookup ignores case, so the "COL" key replaces both "&col" and "&Col". "&&tab" is replaced
    // as a whole, and a lone "&" followed by a space is left alone.
    EXPECT_EQ(TDbScript::expandMacros(sql, {{QStringLiteral("COL"), QStringLiteral("id")}, {QStringLiteral("tab"), QStringLiteral("orders")}}),
              QStringLiteral("select id, '&notme' from orders -- &comment\nwhere x = id"));
    EXPECT_EQ(TDbScript::expandMacros(QStringLiteral("a & b"), {}), QStringLiteral("a & b"));
}

} // namespace
