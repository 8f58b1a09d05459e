/*
 * Checks TSqlParamParser::parse with a table of cases. Each named marker such as ":a" becomes "?",
 * and its name is appended to markerNames in order. A plain "?" is kept and gets an empty name.
 * Colons inside literals, comments, dollar-quoted bodies, Oracle q-quotes, "::" casts, ":=" and
 * array slices are left as they are.
 */
#include "TestServers.h"
#include "db/access/SqlParamParser.h"

#include <gtest/gtest.h>

namespace {

struct TParseCase
{
    const char *sql;
    const char *rewritten;
    QStringList markers;
};

TEST(SqlParamParserTest, RewritesNamedParametersAndLeavesEverythingElseAlone)
{
    // An unterminated literal or q-quote leaves the rest of the text alone. A bare ":" is not a
    // marker. In "seq'" the q is part of a word, so it does not open a q-quote.
    const TParseCase cases[] = {
        {"select * from t where a = :a and b = :B_2", "select * from t where a = ? and b = ?", {"a", "B_2"}},
        {"insert into t values (:x, :y, :x)", "insert into t values (?, ?, ?)", {"x", "y", "x"}},
        {"select ':a', \":b\" from t where c = :c", "select ':a', \":b\" from t where c = ?", {"c"}},
        {"select 'it''s :a' from t", "select 'it''s :a' from t", {}},
        {"select 1 -- :a comment\n, :b", "select 1 -- :a comment\n, ?", {"b"}},
        {"select /* :a */ :b", "select /* :a */ ?", {"b"}},
        {"select x::int, :v::text from t", "select x::int, ?::text from t", {"v"}},
        {"begin v := :p; end;", "begin v := ?; end;", {"p"}},
        {"select $$ :a $$, $tag$ it's :b $tag$, :c", "select $$ :a $$, $tag$ it's :b $tag$, ?", {"c"}},
        {"select E'\\' :a', :b", "select E'\\' :a', ?", {"b"}},
        {"select a[1:2] from t", "select a[1:2] from t", {}},
        {"select ? , :n, ?", "select ? , ?, ?", {"", "n", ""}},
        {"select '12:30:00', :1", "select '12:30:00', ?", {"1"}},
        {"select :\u00e4nderung", "select ?", {"\u00e4nderung"}},
        {"select 'unterminated :a", "select 'unterminated :a", {}},
        {"select :", "select :", {}},
        {"select q'[it's :x]' from t where a = :y", "select q'[it's :x]' from t where a = ?", {"y"}},
        {"select Q'(:a)', nq'<'':b>', q'#:c#', :d", "select Q'(:a)', nq'<'':b>', q'#:c#', ?", {"d"}},
        {"select q'{unterminated :a", "select q'{unterminated :a", {}},
        {"select seq':a' :b", "select seq':a' ?", {"b"}},
    };
    for (const TParseCase &c : cases) {
        const TSqlParamParser::TResult result = TSqlParamParser::parse(QString::fromUtf8(c.sql));
        EXPECT_EQ(result.sql, QString::fromUtf8(c.rewritten)) << c.sql;
        EXPECT_EQ(result.markerNames, c.markers) << c.sql;
    }
}

TEST(SqlParamParserTest, ListsEachNameOnceWhateverItsCase)
{
    // paramNames lists each distinct name once, ignoring case and keeping the first spelling
    // (":ID" folds into "Id"). Each unnamed "?" keeps its own entry. markerNames keeps one entry
    // per marker.
    const TSqlParamParser::TResult result = TSqlParamParser::parse(QStringLiteral("select :Id, :name, :ID, ?, ?"));
    EXPECT_EQ(result.paramNames, (QStringList{"Id", "name", "", ""}));
    EXPECT_EQ(result.markerNames, (QStringList{"Id", "name", "ID", "", ""}));
}

} // namespace
