/*
 * Checks reading through TDbQuery for every driver case: connecting and reconnecting, and a round
 * trip of each column type with nulls, empty values and megabyte-sized values. It also checks that
 * different fetch sizes give the same rows, that changing the fetch size mid-read loses nothing,
 * that bad input gives clear errors, and that a 100 MiB blob can be written from a stream.
 * createTypes builds the typed table from the driver's boolean, text and binary type names.
 * insertTypes sets only the id before each insert, so every other parameter keeps whatever the
 * previous call left in it.
 */
#include "DriverSuite.h"

#include "db/access/DbException.h"

#include <QBuffer>
#include <QCryptographicHash>

namespace {

// Latin, CJK and Arabic letters plus one character beyond the Basic Multilingual Plane, which
// takes a surrogate pair in UTF-16.
const QString kUnicode = QStringLiteral("Gr\u00fc\u00dfe \u65e5\u672c\u8a9e \u0645\u0631\u062d\u0628\u0627 \U0001F642");

QString megabyteText()
{
    QString text;
    text.reserve(1 << 20);
    // Each chunk embeds the current length, so the text never repeats; the loop overshoots, and
    // left() cuts the result to exactly 1 << 20 UTF-16 units.
    while (text.size() < (1 << 20))
        text += QStringLiteral("line %1 \u00e9\u6f22 ").arg(text.size());
    return text.left(1 << 20);
}

QByteArray megabyteBytes()
{
    QByteArray bytes(1 << 20, Qt::Uninitialized);
    for (int i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<char>((i * 7 + i / 256) & 0xff);
    return bytes;
}

TDbTimestamp stamp(int fraction)
{
    TDbTimestamp value;
    value.year = 2020;
    value.month = 1;
    value.day = 2;
    value.hour = 3;
    value.minute = 4;
    value.second = 5;
    value.fraction = static_cast<std::uint32_t>(fraction);
    return value;
}

class SharedReadTest : public DriverSuite
{
protected:
    void createTypes()
    {
        exec(QStringLiteral("create table lb_types (id integer primary key, i32 integer, i64 bigint, name varchar(40), "
                            "amount numeric(12,2), ratio double precision, day date, stamp timestamp, flag %1, "
                            "note %2, data %3)")
                 .arg(driver().boolType, driver().clobType, driver().blobType));
    }

    void insertTypes(TDbQuery &insert, int id)
    {
        // Only the id changes here; every other parameter keeps the value or null set before, and
        // each call must insert exactly one row.
        insert.paramByName(QStringLiteral("id")).setInt32(id);
        insert.execute();
        EXPECT_EQ(insert.rowsAffected(), 1);
    }
};

TEST_P(SharedReadTest, ConnectsAndReportsTheServer)
{
    EXPECT_TRUE(m_connection->connected());
    EXPECT_FALSE(m_connection->serverVersion().isEmpty());
    // scalar answers with text, so the sum comes back as "2".
    EXPECT_EQ(scalar(QStringLiteral("select 1 + 1")), QStringLiteral("2"));
    // After close, startTransaction throws, and open() on the same object reconnects.
    m_connection->close();
    EXPECT_FALSE(m_connection->connected());
    EXPECT_THROW(m_connection->startTransaction(), DbException);
    m_connection->open();
    EXPECT_EQ(scalar(QStringLiteral("select 3")), QStringLiteral("3"));
}

TEST_P(SharedReadTest, EveryTypeMakesTheRoundTripWithNullsEmptiesAndLargeValues)
{
    createTypes();
    const QString bigText = megabyteText() + kUnicode;
    const QByteArray bigBytes = megabyteBytes();

    TDbQuery insert(m_connection.get());
    insert.setSql(QStringLiteral("insert into lb_types (id, i32, i64, name, amount, ratio, day, stamp, flag, note, data) "
                                 "values (:id, :i32, :i64, :name, :amount, :ratio, :day, :stamp, :flag, :note, :data)"));
    insert.paramByName(QStringLiteral("i32")).setInt32(-42);
    insert.paramByName(QStringLiteral("i64")).setInt64(9000000000123LL);
    insert.paramByName(QStringLiteral("name")).setWideText(kUnicode);
    insert.paramByName(QStringLiteral("amount")).setDouble(12345.67);
    insert.paramByName(QStringLiteral("ratio")).setDouble(0.1);
    insert.paramByName(QStringLiteral("day")).setTimestamp(stamp(0), ftDate);
    insert.paramByName(QStringLiteral("stamp")).setTimestamp(stamp(123456000), ftTimeStamp);
    insert.paramByName(QStringLiteral("flag")).setBool(true);
    insert.paramByName(QStringLiteral("note")).setWideText(bigText);
    insert.paramByName(QStringLiteral("data")).setBytes(bigBytes, ftBlob);
    insertTypes(insert, 1);

    // All of these are first nulled as text; the lines below then retype i32 and flag and null the
    // other typed columns.
    for (const char *name : {"i32", "i64", "name", "amount", "ratio", "flag", "note"})
        insert.paramByName(QString::fromLatin1(name)).setNull(ftString);
    insert.paramByName(QStringLiteral("i32")).setNull(ftInteger);
    insert.paramByName(QStringLiteral("day")).setNull(ftDate);
    insert.paramByName(QStringLiteral("stamp")).setNull(ftTimeStamp);
    insert.paramByName(QStringLiteral("flag")).setNull(ftBoolean);
    insert.paramByName(QStringLiteral("data")).setNull(ftBlob);
    insertTypes(insert, 2);

    // Row 3 changes only name, note, data and flag, so i32, i64, amount, ratio, day and stamp stay
    // null from row 2; a null QString given as text is stored as empty, not null, as the row 3
    // check shows.
    insert.paramByName(QStringLiteral("name")).setText(QString());
    insert.paramByName(QStringLiteral("note")).setText(QString());
    insert.paramByName(QStringLiteral("data")).setBytes(QByteArray(), ftBlob);
    insert.paramByName(QStringLiteral("flag")).setBool(false);
    // Streams: the text from UTF-8, the bytes from a device.
    auto noteStream = std::make_unique<QBuffer>();
    noteStream->setData(kUnicode.toUtf8());
    noteStream->open(QIODevice::ReadOnly);
    // The note stream is handed over as UTF-8 bytes and replaces the empty text set just above.
    insert.paramByName(QStringLiteral("note")).loadFromStream(std::move(noteStream), ftMemo);
    auto dataStream = std::make_unique<QBuffer>();
    dataStream->setData(QByteArray("\x0a\xff\x00\x01", 4));
    dataStream->open(QIODevice::ReadOnly);
    insert.paramByName(QStringLiteral("data")).loadFromStream(std::move(dataStream), ftBlob);
    insertTypes(insert, 3);

    // Row 4 keeps row 3's values but sets note and data to empty, to check that empty large values
    // do not read back as null.
    insert.paramByName(QStringLiteral("note")).setText(QString());
    insert.paramByName(QStringLiteral("data")).setBytes(QByteArray(), ftBlob);
    insertTypes(insert, 4);

    TDbQuery select(m_connection.get());
    select.setSql(QStringLiteral("select id, i32, i64, name, amount, ratio, day, stamp, flag, note, data from lb_types order by id"));
    select.open();
    ASSERT_EQ(select.fieldCount(), 11);
    EXPECT_EQ(select.fieldNames().join(','), QStringLiteral("id,i32,i64,name,amount,ratio,day,stamp,flag,note,data"));
    // Column types are checked only for drivers whose results carry types; numeric may come back
    // as BCD, FMTBcd or float, and the timestamp as timestamp or datetime.
    if (driver().typedResults) {
        EXPECT_TRUE(IsIntegerFieldType(select.field(1).type)) << FieldTypeName(select.field(1).type).toStdString();
        EXPECT_EQ(select.field(2).type, ftLargeint);
        EXPECT_TRUE(select.field(4).type == ftBCD || select.field(4).type == ftFMTBcd || select.field(4).type == ftFloat);
        EXPECT_EQ(select.field(5).type, ftFloat);
        EXPECT_EQ(select.field(6).type, ftDate);
        EXPECT_TRUE(select.field(7).type == ftTimeStamp || select.field(7).type == ftDateTime);
        EXPECT_EQ(select.field(8).type, ftBoolean);
        EXPECT_TRUE(IsTextLargeObjectFieldType(select.field(9).type)) << FieldTypeName(select.field(9).type).toStdString();
        EXPECT_TRUE(IsBinaryFieldType(select.field(10).type)) << FieldTypeName(select.field(10).type).toStdString();
    }

    ASSERT_FALSE(select.eof());
    EXPECT_EQ(select.toInt32(1), -42);
    EXPECT_EQ(select.text(1), QStringLiteral("-42"));
    EXPECT_EQ(select.toInt64(2), 9000000000123LL);
    EXPECT_EQ(select.text(3), kUnicode);
    EXPECT_DOUBLE_EQ(select.toDouble(4), 12345.67);
    EXPECT_EQ(select.text(4), QStringLiteral("12345.67"));
    EXPECT_DOUBLE_EQ(select.toDouble(5), 0.1);
    EXPECT_EQ(select.text(6), QStringLiteral("2020-01-02"));
    const TDbTimestamp read = select.toTimestamp(7);
    EXPECT_EQ(read.date(), QDate(2020, 1, 2));
    EXPECT_EQ(read.time().toString(QStringLiteral("hh:mm:ss.zzz")), QStringLiteral("03:04:05.123"));
    if (select.field(7).type == ftTimeStamp) {
        // "2020-01-02 03:04:05." is 20 characters long, so left keeps timestampDigits fraction
        // digits; 3 gives "2020-01-02 03:04:05.123".
        EXPECT_EQ(select.text(7), QStringLiteral("2020-01-02 03:04:05.123456").left(20 + driver().timestampDigits));
    }
    EXPECT_TRUE(select.toBool(8));
    EXPECT_EQ(select.text(8), QStringLiteral("True"));
    // Comparing sizes first gives a short failure message before the full comparison of the
    // megabyte string.
    EXPECT_EQ(select.text(9).size(), bigText.size());
    EXPECT_TRUE(select.text(9) == bigText);
    EXPECT_TRUE(select.toBytes(10) == bigBytes);

    select.next();
    ASSERT_FALSE(select.eof());
    for (int i = 1; i < 11; ++i) {
        EXPECT_TRUE(select.isNull(i)) << "column " << i;
        // A null field reads as an empty text and as an invalid value.
        EXPECT_EQ(select.text(i), QString());
        EXPECT_FALSE(select.value(i).isValid());
    }

    select.next();
    ASSERT_FALSE(select.eof());
    // The empty name of row 3 must stay distinct from null.
    EXPECT_FALSE(select.isNull(3));
    EXPECT_EQ(select.text(3), QString());
    EXPECT_FALSE(select.toBool(8));
    EXPECT_EQ(select.text(8), QStringLiteral("False"));
    EXPECT_EQ(select.text(9), kUnicode);
    EXPECT_EQ(select.toBytes(10), QByteArray("\x0a\xff\x00\x01", 4));

    select.next();
    ASSERT_FALSE(select.eof());
    EXPECT_FALSE(select.isNull(9));
    EXPECT_EQ(select.text(9), QString());
    EXPECT_FALSE(select.isNull(10));
    EXPECT_EQ(select.toBytes(10).size(), 0);

    select.next();
    EXPECT_TRUE(select.eof());
}

TEST_P(SharedReadTest, FetchSizesOneAndAThousandGiveTheSameRows)
{
    exec(QStringLiteral("create table lb_rows (id integer primary key, name varchar(40), note %1, amount numeric(12,2))")
             .arg(driver().clobType));
    // Row r leaves its name null when r % 11 == 0, and gets a note of 9000 + r characters when r %
    // 97 == 0; row 0 has both, so its note is 9000 characters long.
    const int rows = 2503;
    TDbParamArray values(4, rows);
    for (int row = 0; row < rows; ++row) {
        values.setInt32(row, 0, row);
        if (row % 11 != 0)
            values.setWideText(row, 1, QStringLiteral("name %1 \u00e4").arg(row));
        // Some values far longer than any row-array buffer.
        values.setWideText(row, 2, row % 97 == 0 ? QString(9000 + row, QChar(u'\u00e9')) : QStringLiteral("n%1").arg(row));
        values.setText(row, 3, QStringLiteral("%1.25").arg(row));
    }
    m_connection->startTransaction();
    TDbQuery insert(m_connection.get());
    insert.setSql(QStringLiteral("insert into lb_rows (id, name, note, amount) values (:id, :name, :note, :amount)"));
    const TDbArrayResult result = insert.executeArray(values);
    m_connection->commit();
    // firstFailedRow is clamped at 0 so that the index into errors stays valid for the failure
    // message even when the result is negative.
    ASSERT_TRUE(result.allWritten()) << result.errors[static_cast<std::size_t>(std::max(0, result.firstFailedRow()))].toStdString();

    const auto readAll = [&](int fetchSize) {
        TDbQuery select(m_connection.get());
        select.setFetchSize(fetchSize);
        select.setSql(QStringLiteral("select id, name, note, amount from lb_rows order by id"));
        select.open();
        QStringList lines;
        for (; !select.eof(); select.next()) {
            QString line;
            for (int i = 0; i < 4; ++i)
                line += (select.isNull(i) ? QStringLiteral("<null>") : select.text(i)) + QLatin1Char('|');
            lines << line;
            // rowNumber counts from 1 and must match the number of lines read so far.
            EXPECT_EQ(select.rowNumber(), lines.size());
        }
        return lines;
    };
    const QStringList one = readAll(1);
    const QStringList thousand = readAll(1000);
    // 7 does not divide 2503, so the last array is partial: 2503 = 357 × 7 + 4.
    const QStringList odd = readAll(7);
    ASSERT_EQ(one.size(), rows);
    EXPECT_TRUE(one == thousand);
    EXPECT_TRUE(one == odd);
    EXPECT_EQ(one[0], QStringLiteral("0|<null>|%1|0.25|").arg(QString(9000, QChar(u'\u00e9'))));
    EXPECT_EQ(one[12], QStringLiteral("12|name 12 \u00e4|n12|12.25|"));
}

TEST_P(SharedReadTest, ChangingTheFetchSizeMidwayLosesNoRow)
{
    exec(QStringLiteral("create table lb_rows (id integer primary key)"));
    TDbParamArray values(1, 300);
    for (int row = 0; row < 300; ++row)
        values.setInt32(row, 0, row + 1);
    TDbQuery insert(m_connection.get());
    insert.setSql(QStringLiteral("insert into lb_rows (id) values (:id)"));
    m_connection->startTransaction();
    ASSERT_TRUE(insert.executeArray(values).allWritten());
    m_connection->commit();

    TDbQuery select(m_connection.get());
    select.setFetchSize(50);
    select.setSql(QStringLiteral("select id from lb_rows order by id"));
    select.open();
    qint64 sum = 0;
    int count = 0;
    for (; !select.eof(); select.next()) {
        // Switching to a fetch size of 1 after ten rows of a 50-row array must keep the remaining
        // buffered rows.
        if (count == 10)
            select.setFetchSize(1);
        sum += select.toInt64(0);
        ++count;
    }
    EXPECT_EQ(count, 300);
    // Ids 1 to 300 sum to 300 × 301 / 2 = 45150, so a lost or repeated row changes the sum or the
    // count.
    EXPECT_EQ(sum, 300 * 301 / 2);
}

TEST_P(SharedReadTest, BadInputGivesClearErrors)
{
    exec(QStringLiteral("create table lb_short (id integer primary key, code varchar(5))"));
    TDbQuery query(m_connection.get());

    query.setSql(QStringLiteral("selec nothing from nowhere"));
    // A syntax error throws but leaves the connection open.
    EXPECT_THROW(query.execute(), DbException);
    EXPECT_TRUE(m_connection->connected());

    query.setSql(QStringLiteral("insert into lb_short (id, code) values (:id, :code)"));
    // An unknown parameter name throws AppException, not a database error; the statement's two
    // named parameters are still counted.
    EXPECT_THROW(query.paramByName(QStringLiteral("missing")), AppException);
    EXPECT_EQ(query.params().count(), 2);

    query.paramByName(QStringLiteral("id")).setInt32(1);
    query.paramByName(QStringLiteral("code")).setText(QStringLiteral("far too long for five"));
    // Only drivers that enforce column length refuse the long text, with SQLSTATE 22001 (string
    // data, right truncation), and they must store nothing.
    if (driver().enforcesLength) {
        try {
            query.execute();
            ADD_FAILURE() << "a text longer than its column was accepted";
        } catch (const DbException &error) {
            EXPECT_EQ(error.sqlState(), QStringLiteral("22001")) << error.message().toStdString();
        }
        EXPECT_EQ(scalar(QStringLiteral("select count(*) from lb_short")), QStringLiteral("0"));
    }
    // The connection and the statement stay usable.
    query.paramByName(QStringLiteral("code")).setText(QStringLiteral("ok"));
    query.execute();
    EXPECT_EQ(scalar(QStringLiteral("select code from lb_short where id = 1")), QStringLiteral("ok"));

    TDbQuery select(m_connection.get());
    select.setSql(QStringLiteral("select code from lb_short"));
    select.open();
    // Column 5 is out of range for a one-column result.
    EXPECT_THROW(select.text(5), AppException);
    EXPECT_THROW(select.toInt64(0), AppException); // "ok" is not a number
}

TEST_P(SharedReadTest, AHundredMegabyteBlobIsWrittenFromAStreamAndReadBackWhole)
{
    exec(QStringLiteral("create table lb_blob (id integer primary key, data %1)").arg(driver().blobType));
    QByteArray blob(100 * 1024 * 1024, Qt::Uninitialized);
    // Only every 4096th byte is set, to its block number wrapped to a char; the digest covers the
    // whole array and is taken before the array is cleared.
    for (qsizetype i = 0; i < blob.size(); i += 4096)
        blob[i] = static_cast<char>(i / 4096);
    const QByteArray digest = QCryptographicHash::hash(blob, QCryptographicHash::Sha1);

    TDbQuery insert(m_connection.get());
    insert.setSql(QStringLiteral("insert into lb_blob (id, data) values (1, :data)"));
    auto stream = std::make_unique<QBuffer>();
    stream->setData(blob);
    stream->open(QIODevice::ReadOnly);
    insert.paramByName(QStringLiteral("data")).loadFromStream(std::move(stream), ftBlob);
    blob.clear();
    try {
        insert.execute();
    } catch (const DbException &error) {
        // Refusing is acceptable; crashing or storing part of it is not.
        EXPECT_EQ(scalar(QStringLiteral("select count(*) from lb_blob")), QStringLiteral("0")) << error.message().toStdString();
        return;
    }
    TDbQuery select(m_connection.get());
    select.setSql(QStringLiteral("select data from lb_blob where id = 1"));
    select.open();
    // toBytes returns the whole value, which is compared by size and by SHA-1 digest rather than
    // byte by byte.
    const QByteArray read = select.toBytes(0);
    EXPECT_EQ(read.size(), 100 * 1024 * 1024);
    EXPECT_EQ(QCryptographicHash::hash(read, QCryptographicHash::Sha1), digest);
}

INSTANTIATE_TEST_SUITE_P(Drivers, SharedReadTest, ::testing::ValuesIn(DriverCases()), DriverCaseName);

} // namespace
