// SQLite keeps any text in a column declared as a date: read as text, such a
// value comes out as it is stored, while real dates keep their date form.
#include "db/access/DbConnection.h"
#include "db/access/DbQuery.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

TEST(SqliteDateColumnText, TextThatIsNoDateIsHandedOnAsItIs)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    TDbConnection connection;
    connection.setProviderName("SQLite");
    connection.setDatabase(dir.filePath("dates.db"));
    connection.open();
    TDbQuery create(&connection);
    create.setSql("create table d (id integer, day date, at timestamp)");
    create.execute();
    struct
    {
        const char *Day, *At;
        const char *DayText, *AtText;
    } rows[] = {
        {"2024-03-05", "2024-03-05 10:20:30", "2024-03-05", "2024-03-05 10:20:30.0"},
        {"15.03.2024", "soon", "15.03.2024", "soon"},
        {"31.04.2023", "Mar 5 2024 1:07PM", "31.04.2023", "Mar 5 2024 1:07PM"},
    };
    int id = 0;
    for (const auto &row : rows) {
        TDbQuery insert(&connection);
        insert.setParamCheck(false);
        insert.setSql(QStringLiteral("insert into d values (%1, '%2', '%3')").arg(++id).arg(row.Day, row.At));
        insert.execute();
    }
    TDbQuery query(&connection);
    query.setSql("select day, at from d order by id");
    query.open();
    for (const auto &row : rows) {
        ASSERT_FALSE(query.eof());
        EXPECT_EQ(query.text(0).toStdString(), row.DayText);
        EXPECT_EQ(query.text(1).toStdString(), row.AtText);
        query.next();
    }
    EXPECT_TRUE(query.eof());
}

} // namespace
