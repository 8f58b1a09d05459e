/*
 * Checks TOdbcMultiRowInsert::expand, which rewrites a one-row insert so that its values group
 * repeats once per row. It returns an empty string for statements it must leave alone: those with
 * returning, a select source, several groups already, updates, on conflict, or too many
 * parameters.
 */
#include "TestServers.h"
#include "db/access/odbc/OdbcMultiRowInsert.h"

#include <gtest/gtest.h>

namespace {

struct TExpandCase
{
    const char *sql;
    // Number of ? markers in one row's values group; rows is how many copies of the group the
    // result holds.
    int markers;
    int rows;
    const char *expanded; // "" when the statement must stay as it is
};

TEST(OdbcMultiRowInsertTest, RepeatsTheValuesGroupOnlyForPlainInserts)
{
    const TExpandCase cases[] = {
        {"insert into t (a, b) values (?, ?)", 2, 3, "insert into t (a, b) values (?, ?), (?, ?), (?, ?)"},
        {"INSERT INTO t VALUES (to_date(?, 'yyyy'), ?);", 2, 2,
         "INSERT INTO t VALUES (to_date(?, 'yyyy'), ?), (to_date(?, 'yyyy'), ?)"},
        {"insert into \"values\" (x) values ('(?)', ?) -- done", 1, 2,
         "insert into \"values\" (x) values ('(?)', ?), ('(?)', ?)"},
        {"insert into t (a) values (?) returning a", 1, 2, ""},
        {"insert into t (a) select ? from dual", 1, 2, ""},
        {"insert into t (a) values (?), (?)", 2, 2, ""},
        {"update t set a = ? where b = ?", 2, 2, ""},
        {"insert into t (a) values (?) on conflict (a) do update set a = ?", 2, 2, ""},
        {"insert into t (a) values (?)", 1, 40000, ""}, // more parameters than a statement takes
    };
    for (const TExpandCase &c : cases)
        EXPECT_EQ(TOdbcMultiRowInsert::expand(QString::fromUtf8(c.sql), c.markers, c.rows), QString::fromUtf8(c.expanded))
            << c.sql;
    // With 5 markers per row, 6553 rows use 32765 markers, and one more row would need 32770.
    EXPECT_EQ(TOdbcMultiRowInsert::maxRows(5), 6553);
}

} // namespace
