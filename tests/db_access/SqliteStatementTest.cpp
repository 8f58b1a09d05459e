/*
 * Runs statements through the SQLite driver fixture against one table t that has a column of each
 * kind. Each test prepares or executes a statement, binds parameters, fetches rows and reads
 * values by type. The statements cover rejected SQL texts and their SQLSTATE codes, NULL kept
 * apart from empty values, and the bytes stored for UTF-16 text. They also cover conversions
 * between storage classes, date storage forms, change counts, column descriptions, stream
 * parameters, very large values and use after the connection closes. The sqlState helper turns a
 * thrown DbException into its code so that failures compare as strings.
 */
#include "SqliteTestFixture.h"

#include "db/access/DbException.h"

#include <QBuffer>
#include <QCryptographicHash>
#include <sqlite3.h>

namespace {

class SqliteStatementTest : public SqliteDriverFixture
{
protected:
    void SetUp() override
    {
        SqliteDriverFixture::SetUp();
        // One column per kind: integer key, not-null varchar with a default, numeric, boolean,
        // timestamp, text and blob.
        exec(QStringLiteral("create table t (id integer primary key, name varchar(40) not null default '', "
                            "amount numeric(12,2), flag boolean, created timestamp, note text, data blob)"));
    }

    // Returns the SQLSTATE of a DbException thrown by the action, or "no error" when nothing is
    // thrown; other exception types pass through.
    QString sqlState(const std::function<void()> &action)
    {
        try {
            action();
        } catch (const DbException &error) {
            return error.sqlState();
        }
        return QStringLiteral("no error");
    }
};

TEST_F(SqliteStatementTest, RefusesTextsThatSqliteWouldRunOnlyInPart)
{
    // A second statement, trailing garbage, a text with only a comment and a misspelled keyword
    // are all refused with 42000. The count check below shows that even the valid first insert was
    // not run.
    EXPECT_EQ(sqlState([&] { prepared(QStringLiteral("insert into t (id) values (1); insert into t (id) values (2)")); }),
              QStringLiteral("42000"));
    EXPECT_EQ(sqlState([&] { prepared(QStringLiteral("insert into t (id) values (1); nonsense")); }),
              QStringLiteral("42000"));
    EXPECT_EQ(sqlState([&] { prepared(QStringLiteral("  -- only a comment")); }), QStringLiteral("42000"));
    EXPECT_EQ(sqlState([&] { prepared(QStringLiteral("selec 1")); }), QStringLiteral("42000"));
    EXPECT_EQ(column(QStringLiteral("select count(*) from t")), QStringList{QStringLiteral("0")});
    // A closing semicolon and trailing comments are one statement.
    EXPECT_EQ(column(QStringLiteral("select 7; -- done\n/* really */")), QStringList{QStringLiteral("7")});
}

TEST_F(SqliteStatementTest, KeepsNullApartFromEmptyValuesAndKeepsEveryCharacter)
{
    // Holds one character outside the Basic Multilingual Plane, which takes a surrogate pair in
    // UTF-16.
    const QString unicode = QStringLiteral("Gr\u00fc\u00dfe \u65e5\u672c \U0001F642");
    // Row 1 binds an empty text and empty bytes, row 2 binds typed NULLs, and row 3 binds the
    // Unicode text and bytes that include a zero byte.
    exec(QStringLiteral("insert into t (id, note, data) values (?, ?, ?)"),
         {TDbValue::int32(1), TDbValue::text(QString()), TDbValue::bytes(QByteArray())});
    exec(QStringLiteral("insert into t (id, note, data) values (?, ?, ?)"),
         {TDbValue::int32(2), TDbValue::null(ftMemo), TDbValue::null(ftBlob)});
    exec(QStringLiteral("insert into t (id, note, data) values (?, ?, ?)"),
         {TDbValue::int32(3), TDbValue::text(unicode, ftWideString), TDbValue::bytes(QByteArray("\0\xff", 2))});

    auto select = prepared(QStringLiteral("select note, data, typeof(note), typeof(data) from t order by id"));
    ASSERT_TRUE(select->execute({}));
    ASSERT_TRUE(select->fetch());
    // An empty text and empty bytes are stored as values of class text and blob, not as NULL.
    EXPECT_FALSE(select->isNull(0));
    EXPECT_EQ(select->text(0), QString());
    EXPECT_FALSE(select->isNull(1));
    EXPECT_EQ(select->bytes(1).size(), 0);
    EXPECT_EQ(select->text(2), QStringLiteral("text"));
    EXPECT_EQ(select->text(3), QStringLiteral("blob"));
    ASSERT_TRUE(select->fetch());
    EXPECT_TRUE(select->isNull(0));
    EXPECT_TRUE(select->isNull(1));
    ASSERT_TRUE(select->fetch());
    EXPECT_EQ(select->text(0), unicode);
    // The embedded zero byte survives, so the length is not taken from a terminator.
    EXPECT_EQ(select->bytes(1), QByteArray("\0\xff", 2));
    EXPECT_FALSE(select->fetch());
}

// The bytes SQLite stores for a text it is handed in UTF-16.
QByteArray StoredFromUtf16(const QString &text)
{
    // Gives the reference bytes. It opens its own in-memory database, binds the UTF-16 code units
    // and returns hex() of what SQLite stored, or an empty array if no row comes back.
    sqlite3 *db = nullptr;
    sqlite3_open(":memory:", &db);
    sqlite3_stmt *stmt = nullptr;
    sqlite3_prepare_v2(db, "select hex(?)", -1, &stmt, nullptr);
    // The length is in bytes, two per code unit. SQLITE_TRANSIENT makes SQLite copy the text
    // before the call returns.
    sqlite3_bind_text16(stmt, 1, text.utf16(), static_cast<int>(text.size() * 2), SQLITE_TRANSIENT);
    QByteArray hex;
    if (sqlite3_step(stmt) == SQLITE_ROW)
        hex = QByteArray(reinterpret_cast<const char *>(sqlite3_column_text(stmt, 0)));
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    return hex;
}

// Texts travel to SQLite as UTF-8 where that stores the same bytes as the
// UTF-16 the values hold, halves of surrogate pairs standing alone included.
TEST_F(SqliteStatementTest, StoresTheBytesOfEachTextAsSqliteStoresItsUtf16)
{
    // The list includes lone surrogate halves at the start and the end, U+FFFD, a 3000-character
    // text followed by a short one, and an empty text. Any bytes left over from the long text
    // would show in the short one.
    const QList<QString> texts = {QStringLiteral("plain"), QStringLiteral("Gr\u00fc\u00dfe \u65e5\u672c \U0001F642"),
                                  QString(QChar(0xD800)) + QStringLiteral("a"), QStringLiteral("b") + QChar(0xDC00),
                                  QStringLiteral("end") + QChar(0xDBFF), QString(1, QChar(0xFFFD)), QString(3000, QLatin1Char('x')),
                                  QStringLiteral("short"), QString(), QStringLiteral("\u00e9")};
    // One statement for all rows, as a writer runs it: each text replaces
    // the one before it in the same parameter.
    auto insert = prepared(QStringLiteral("insert into t (id, note) values (?, ?)"));
    // The same two parameter objects are reused; each execute reads their current values.
    TDbParam id;
    TDbParam note;
    for (qsizetype i = 0; i < texts.size(); ++i) {
        id.setValue(TDbValue::int32(int(i) + 1));
        note.setValue(TDbValue::text(texts.at(i)));
        insert->execute({&id, &note});
    }
    // hex() exposes the exact stored bytes, which are compared as ASCII hex digits.
    const QStringList stored = column(QStringLiteral("select hex(note) from t order by id"));
    ASSERT_EQ(stored.size(), texts.size());
    for (qsizetype i = 0; i < texts.size(); ++i)
        EXPECT_EQ(stored.at(i).toLatin1(), StoredFromUtf16(texts.at(i))) << "text " << i;
}

TEST_F(SqliteStatementTest, RefusesMissingParametersInsteadOfBindingNull)
{
    // Two markers with one value fail with 07002, and no row is inserted.
    EXPECT_EQ(sqlState([&] { exec(QStringLiteral("insert into t (id, note) values (?, ?)"), {TDbValue::int32(1)}); }),
              QStringLiteral("07002"));
    EXPECT_EQ(column(QStringLiteral("select count(*) from t")), QStringList{QStringLiteral("0")});
}

TEST_F(SqliteStatementTest, ConvertsByStorageClassAndRefusesWhatDoesNotConvert)
{
    // The name holds numeric text, the amount holds a real, the flag holds the word 'true' in a
    // boolean column, and the note holds non-numeric text.
    exec(QStringLiteral("insert into t (id, name, amount, flag, note) values (1, '42', 2.5, 'true', 'abc')"));
    auto select = prepared(QStringLiteral("select name, amount, flag, note, id from t"));
    select->execute({});
    ASSERT_TRUE(select->fetch());
    EXPECT_EQ(select->int64(0), 42);          // numeric text
    EXPECT_DOUBLE_EQ(select->float64(0), 42.0);
    EXPECT_DOUBLE_EQ(select->float64(1), 2.5);
    EXPECT_EQ(select->int64(2), 1);           // boolean word in a boolean column
    EXPECT_EQ(select->int64(4), 1);
    // 2.5 is refused as an integer rather than cut down to 2.
    EXPECT_THROW(select->int64(1), DbException);   // 2.5 is no integer
    EXPECT_THROW(select->int64(3), DbException);   // 'abc'
    EXPECT_THROW(select->float64(3), DbException);
    EXPECT_THROW(select->timestamp(3), DbException);
    // The refusal of 'abc' carries 22018, and its message quotes the value.
    try {
        select->int64(3);
    } catch (const DbException &error) {
        EXPECT_EQ(error.sqlState(), QStringLiteral("22018"));
        EXPECT_TRUE(error.message().contains(QStringLiteral("abc"))) << error.what();
    }
}

TEST_F(SqliteStatementTest, FloatingValuesReadBackAsTheSameDouble)
{
    // Values that need all significant digits, plus extreme exponents; each must read back as the
    // identical double from its text form.
    const double values[] = {0.1 + 0.2, 1234567.123456789, 1e-300, -2.5e20, 1.0 / 3.0};
    for (const double value : values) {
        // The table is cleared each time so the select sees one row.
        exec(QStringLiteral("delete from t"));
        exec(QStringLiteral("insert into t (id, amount) values (1, ?)"), {TDbValue::float64(value)});
        const QString text = column(QStringLiteral("select amount from t")).value(0);
        EXPECT_EQ(text.toDouble(), value) << qPrintable(text);
    }
}

TEST_F(SqliteStatementTest, DateTimesAreStoredAsIsoTextAndReadFromEveryStorageForm)
{
    TDbTimestamp value;
    value.year = 2020;
    value.month = 1;
    value.day = 2;
    value.hour = 3;
    value.minute = 4;
    value.second = 5;
    value.fraction = 123456000;
    // A bound timestamp is stored as text with its fraction in groups of three, so 123456000 ns
    // becomes ".123456".
    exec(QStringLiteral("insert into t (id, created) values (1, ?)"), {TDbValue::timestamp(value, ftTimeStamp)});
    // 2020-01-01 00:00 UTC is 1577836800; one day (86400) plus 03:04:05 (11045) gives 1577934245.
    exec(QStringLiteral("insert into t (id, created) values (2, 1577934245)"));                  // Unix seconds
    // julianday() stores a real, which reads back with a zero fraction, shown as ".0".
    exec(QStringLiteral("insert into t (id, created) values (3, julianday('2020-01-02 03:04:05'))"));

    EXPECT_EQ(column(QStringLiteral("select created || '|' || typeof(created) from t where id = 1")),
              QStringList{QStringLiteral("2020-01-02 03:04:05.123456|text")});
    auto select = prepared(QStringLiteral("select created from t order by id"));
    select->execute({});
    ASSERT_TRUE(select->fetch());
    EXPECT_EQ(select->timestamp(0), value);
    ASSERT_TRUE(select->fetch());
    EXPECT_EQ(select->timestamp(0).dateTimeText(), QStringLiteral("2020-01-02 03:04:05"));
    ASSERT_TRUE(select->fetch());
    EXPECT_EQ(select->timestamp(0).timestampText(), QStringLiteral("2020-01-02 03:04:05.0"));
}

TEST_F(SqliteStatementTest, CountsOnlyRowsThisStatementChanged)
{
    EXPECT_EQ(exec(QStringLiteral("insert into t (id) values (1), (2), (3)")), 3);
    EXPECT_EQ(exec(QStringLiteral("create table other (x)")), 0); // changes() still says 3
    EXPECT_EQ(exec(QStringLiteral("update t set note = 'x' where id > 1")), 2);
    EXPECT_EQ(exec(QStringLiteral("update t set note = 'y' where id > 100")), 0);
    EXPECT_EQ(exec(QStringLiteral("delete from t")), 3);
}

TEST_F(SqliteStatementTest, DescribesResultColumnsFromDeclarationsAndFirstValues)
{
    // The row gives the expression columns a first value, from which their types are taken.
    exec(QStringLiteral("insert into t (id, name) values (5, 'x')"));
    auto select = prepared(QStringLiteral("select id, name, amount, created, data, id * 2 as twice, 'x' || name as label from t"));
    ASSERT_TRUE(select->execute({}));
    ASSERT_EQ(select->columnCount(), 7);
    struct TExpected
    {
        const char *name;
        TFieldType type;
        int size;
        int scale;
        bool nullable;
    };
    // Declared columns take their type, size and scale from the declaration, and only the not-null
    // ones report nullable false. The expression columns are nullable: id * 2 reads as ftLargeint
    // from its integer value, and the concatenation as ftMemo from its text.
    const TExpected expected[] = {
        {"id", ftLargeint, 0, 0, false},     {"name", ftString, 40, 0, false}, {"amount", ftBCD, 12, 2, true},
        {"created", ftTimeStamp, 0, 0, true}, {"data", ftBlob, 0, 0, true},   {"twice", ftLargeint, 0, 0, true},
        {"label", ftMemo, 0, 0, true},
    };
    for (int i = 0; i < 7; ++i) {
        SCOPED_TRACE(expected[i].name);
        const TDbColumn &column = select->column(i);
        EXPECT_EQ(column.name, QString::fromLatin1(expected[i].name));
        EXPECT_EQ(FieldTypeName(column.type), FieldTypeName(expected[i].type));
        EXPECT_EQ(column.size, expected[i].size);
        EXPECT_EQ(column.scale, expected[i].scale);
        EXPECT_EQ(column.nullable, expected[i].nullable);
    }
    // Index 7 is past the seven result columns and throws.
    EXPECT_THROW(select->column(7), DbException);
}

TEST_F(SqliteStatementTest, ReadsStreamsByTypeAndAgainAtTheNextExecute)
{
    // The wide stream holds the raw UTF-16 code units in host byte order; ftWideMemo reads it as
    // UTF-16, ftMemo as UTF-8 and ftBlob as bytes.
    const QString wide = QStringLiteral("wide \u00e9\u00e8 text");
    auto insert = prepared(QStringLiteral("insert into t (id, note, data, name) values (?, ?, ?, ?)"));
    std::vector<TDbParam> params(4);
    auto wideStream = std::make_unique<QBuffer>();
    wideStream->setData(QByteArray(reinterpret_cast<const char *>(wide.utf16()), wide.size() * 2));
    wideStream->open(QIODevice::ReadOnly);
    params[1].loadFromStream(std::move(wideStream), ftWideMemo);
    auto blobStream = std::make_unique<QBuffer>();
    blobStream->setData(QByteArray("\x01\x02\x03", 3));
    blobStream->open(QIODevice::ReadOnly);
    params[2].loadFromStream(std::move(blobStream), ftBlob);
    auto utf8Stream = std::make_unique<QBuffer>();
    utf8Stream->setData(QStringLiteral("utf8 \u00fc").toUtf8());
    utf8Stream->open(QIODevice::ReadOnly);
    params[3].loadFromStream(std::move(utf8Stream), ftMemo);
    const std::vector<const TDbParam *> markers = {&params[0], &params[1], &params[2], &params[3]};
    // Both rows get the full stream contents, so each execute reads the streams again from the
    // start.
    for (int id = 1; id <= 2; ++id) {
        params[0].setInt32(id);
        insert->execute(markers);
    }
    EXPECT_EQ(column(QStringLiteral("select note || '|' || hex(data) || '|' || name from t order by id")),
              QStringList({wide + QStringLiteral("|010203|utf8 \u00fc"), wide + QStringLiteral("|010203|utf8 \u00fc")}));
}

TEST_F(SqliteStatementTest, MovesLargeTextsAndBlobsIntact)
{
    // A million U+263A characters take three bytes each in UTF-8. The 100 MiB blob has a marker
    // byte every 4096 bytes, so any misplaced block changes its hash.
    const QString text = QString(1024 * 1024, QChar(0x263A));
    QByteArray blob(100 * 1024 * 1024, '\0');
    for (qsizetype i = 0; i < blob.size(); i += 4096)
        blob[i] = static_cast<char>(i / 4096);
    exec(QStringLiteral("insert into t (id, note, data) values (1, ?, ?)"),
         {TDbValue::text(text), TDbValue::bytes(blob, ftBlob)});
    auto select = prepared(QStringLiteral("select note, data from t"));
    select->execute({});
    ASSERT_TRUE(select->fetch());
    EXPECT_EQ(select->text(0), text);
    // Hashes are compared so a failure prints digests instead of 100 MiB.
    EXPECT_EQ(QCryptographicHash::hash(select->bytes(1), QCryptographicHash::Sha1),
              QCryptographicHash::hash(blob, QCryptographicHash::Sha1));
}

TEST_F(SqliteStatementTest, ReportsUseAfterTheConnectionClosedAsAnError)
{
    auto select = prepared(QStringLiteral("select id from t"));
    // The connection is closed while the prepared statement still exists.
    m_connection->close();
    EXPECT_FALSE(m_connection->isOpen());
    // Executing on the closed connection fails with 08003.
    EXPECT_EQ(sqlState([&] { select->execute({}); }), QStringLiteral("08003"));
    // Destroying the statement after the close must not throw or crash.
    select.reset(); // finalizing after the close must be harmless
}

} // namespace
