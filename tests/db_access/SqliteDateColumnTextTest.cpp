// SQLite keeps any text in a column declared as a date or a boolean: read as
// text, such a value comes out as it is stored, while real dates keep their
// date form and truth values read as True or False.
#include "db/access/DbConnection.h"
#include "db/access/DbQuery.h"
#include "db/access/sqlite/SqliteDateTime.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class SqliteDateColumnText : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        connection.setProviderName("SQLite");
        connection.setDatabase(m_dir.filePath("dates.db"));
        connection.open();
    }

    void createTable(const QString &columns)
    {
        TDbQuery create(&connection);
        create.setSql(QStringLiteral("create table d (id integer, %1)").arg(columns));
        create.execute();
    }

    QTemporaryDir m_dir;
    TDbConnection connection;
};

TEST_F(SqliteDateColumnText, TextThatIsNoDateIsHandedOnAsItIs)
{
    createTable("day date, at timestamp");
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

TEST_F(SqliteDateColumnText, ABooleanColumnHandsOnWhatIsNoTruthValueAsItIs)
{
    createTable("flag boolean");
    // The stored value (as SQL) and the text it reads as.
    const std::pair<const char *, const char *> rows[] = {
        {"1", "True"},     {"0", "False"},   {"'yes'", "True"}, {"' F '", "False"}, {"'1'", "True"},
        {"''", ""},        {"'maybe'", "maybe"}, {"2.5", "2.5"}, {"' '", " "},      {"x'41'", "A"},
    };
    int id = 0;
    for (const auto &[stored, text] : rows) {
        TDbQuery insert(&connection);
        insert.setParamCheck(false);
        insert.setSql(QStringLiteral("insert into d values (%1, %2)").arg(++id).arg(QLatin1String(stored)));
        insert.execute();
    }
    TDbQuery query(&connection);
    query.setSql("select flag from d order by id");
    query.open();
    for (const auto &[stored, text] : rows) {
        ASSERT_FALSE(query.eof());
        EXPECT_FALSE(query.isNull(0)) << stored;
        EXPECT_EQ(query.text(0).toStdString(), text) << stored;
        query.next();
    }
    EXPECT_TRUE(query.eof());
}

// Texts already in the column's own form are handed on without being read
// as a time stamp: whatever they hold, the text is the one the long way
// (read as a time stamp and written out, or left as it is) gives.
TEST_F(SqliteDateColumnText, EveryStoredTextReadsAsReadingItAsATimeStampWould)
{
    createTable("day date, moment datetime, at timestamp");
    const QStringList stored = {
        "2024-03-05", "2024-03-05 10:20:30", "2024-03-05 10:20:30.0", "2024-03-05 10:20:30.5",
        "2024-03-05 10:20:30.500", "2024-03-05 10:20:30.05", "2024-03-05 10:20:30.123456789",
        "2024-03-05 10:20:30.1234567891", "2024-02-30 10:20:30.5", "2024-02-30", "2024-03-05 24:00:00.5",
        "0000-00-00", "0000-00-00 00:00:00", "0000-00-00 00:00:00.0", "2024-03-05T10:20:30.5",
        "2024-03-05 10:20:30.5+01:00", " 2024-03-05", "2024-03-05 10:20:30 ", "0999-01-01 00:00:00.7",
        "2024-3-05 10:20:30.5", "2024-03-05 10:20:30.", "2024-03-05 10:20:30.x"};
    int id = 0;
    for (const QString &text : stored) {
        TDbQuery insert(&connection);
        insert.setSql("insert into d values (:id, :day, :moment, :at)");
        insert.param(0).setInt32(++id);
        for (int column = 1; column <= 3; ++column)
            insert.param(column).setText(text);
        insert.execute();
    }
    const auto longWay = [](const QString &text, TFieldType type) {
        const std::optional<TDbTimestamp> value = TSqliteDateTime::parseText(text);
        if (!value)
            return text;
        return type == ftDate ? value->dateText() : type == ftDateTime ? value->dateTimeText() : value->timestampText();
    };
    TDbQuery query(&connection);
    query.setSql("select day, moment, at from d order by id");
    query.open();
    for (const QString &text : stored) {
        ASSERT_FALSE(query.eof());
        EXPECT_EQ(query.text(0), longWay(text, ftDate)) << qPrintable(text);
        EXPECT_EQ(query.text(1), longWay(text, ftDateTime)) << qPrintable(text);
        EXPECT_EQ(query.text(2), longWay(text, ftTimeStamp)) << qPrintable(text);
        query.next();
    }
    EXPECT_TRUE(query.eof());
}

} // namespace
