// Large values of a result read in pieces into a temporary file, through
// psqlODBC against the test server; the value's pieces, whole text and
// bytes; the file goes with the row.
#include "TestServers.h"
#include "db/access/DbConnection.h"
#include "db/access/DbLargeValue.h"
#include "db/access/DbQuery.h"
#include "support/PostgresTestServer.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {

// Quotes, line breaks, a character outside Latin-1 and a surrogate pair.
QString LargeText(qsizetype chars)
{
    // The pattern is 14 UTF-16 units long, and every repeat carries a quote, a CR LF pair, a
    // non-Latin-1 character and a surrogate pair.
    const QString pattern = QStringLiteral("ab\"c\r\nd\u20ac ") + QString::fromUtf8("\xF0\x9F\x98\x80") + QStringLiteral("xyz");
    QString text;
    // The loop stops only once the size reaches chars, so it can overshoot by up to 13 units;
    // reserving chars plus one pattern avoids regrowth. For chars = 20 the result has 28 units,
    // two repeats.
    text.reserve(chars + pattern.size());
    while (text.size() < chars)
        text += pattern;
    return text;
}

QByteArray LargeBytes(qsizetype size)
{
    QByteArray bytes(size, Qt::Uninitialized);
    for (qsizetype i = 0; i < size; ++i)
        bytes[i] = static_cast<char>((i * 7 + i / 251) % 256);
    return bytes;
}

// Joins the value's pieces back into one string, checking on the way that no piece is empty or
// ends on a high surrogate; count, when given, receives the number of pieces.
QString Pieces(const TDbLargeValue &value, int *count = nullptr)
{
    QString text;
    value.textPieces([&](const QString &piece) {
        EXPECT_FALSE(piece.isEmpty());
        EXPECT_FALSE(piece.back().isHighSurrogate()) << "a piece ends inside a surrogate pair";
        text += piece;
        if (count)
            ++*count;
        return true;
    });
    return text;
}

TEST(LargeValueTest, PiecesCarryTheWholeTextAndNeverSplitASurrogatePair)
{
    // The pair straddles the first piece's end.
    const qsizetype pieceChars = TDbLargeValue::PieceBytes / 2;
    // The value is appended as raw UTF-16, two bytes per character, so PieceBytes / 2 characters
    // fill one piece; two full pieces plus at least ten more characters need three pieces.
    QString text = LargeText(pieceChars * 2 + 10);
    const QString pair = QString::fromUtf8("\xF0\x9F\x98\x80");
    // Placing the pair at pieceChars - 1 means a full first piece would end on its high half, and
    // the check in Pieces fails if the value is cut there.
    text.replace(pieceChars - 1, 2, pair);
    TDbLargeValue value(TDbLargeValue::lvText);
    value.append(reinterpret_cast<const char *>(text.utf16()), text.size() * 2);
    value.finish();

    int pieces = 0;
    EXPECT_EQ(Pieces(value, &pieces), text);
    EXPECT_EQ(pieces, 3);
    EXPECT_EQ(value.textLength(), text.size());
    // textAt(pieceChars - 1, 3) spans the piece boundary and must return the whole pair plus the
    // next character.
    EXPECT_EQ(value.textAt(pieceChars - 1, 3), text.mid(pieceChars - 1, 3));
    // Neither the pieces, textLength nor textAt counts as a whole read; only text() raises
    // wholeReads, from 0 to 1.
    EXPECT_EQ(value.wholeReads(), 0);
    EXPECT_EQ(value.text(), text);
    EXPECT_EQ(value.wholeReads(), 1);
}

TEST(LargeValueTest, BytesReadAsOneCharacterEach)
{
    // PieceBytes + 3 bytes make one full piece and a three-byte second one; each byte comes back
    // as one Latin-1 character, so the joined pieces equal fromLatin1 of the bytes.
    const QByteArray bytes = LargeBytes(TDbLargeValue::PieceBytes + 3);
    TDbLargeValue value(TDbLargeValue::lvBytes);
    value.append(bytes.constData(), bytes.size());
    value.finish();
    EXPECT_EQ(Pieces(value), QString::fromLatin1(bytes));
    // The reader and bytes() must both return exactly the appended bytes.
    EXPECT_EQ(value.openReader()->readAll(), bytes);
    EXPECT_EQ(value.bytes(), bytes);
}

class LargeValueReadTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The members below are built before SetUp runs, so m_text and m_bytes are ready for the
        // insert.
        LB_REQUIRE_SERVER_ENV(PostgresTestServer::Variables());
        PostgresTestServer::Configure(m_connection);
        m_connection.open();
        // Three rows: id 1 holds the large text and bytes, id 2 holds typed nulls, and id 3 holds
        // values small enough that the query gives no large value for them.
        exec(QStringLiteral("create temporary table lb_large (id int, note text, data bytea)"));
        TDbQuery insert(&m_connection);
        insert.setSql(QStringLiteral("insert into lb_large values (:id, :note, :data)"));
        insert.paramByName(QStringLiteral("id")).setInt32(1);
        insert.paramByName(QStringLiteral("note")).setWideText(m_text);
        insert.paramByName(QStringLiteral("data")).setBytes(m_bytes, ftBlob);
        insert.execute();
        insert.paramByName(QStringLiteral("id")).setInt32(2);
        insert.paramByName(QStringLiteral("note")).setNull(ftMemo);
        insert.paramByName(QStringLiteral("data")).setNull(ftBlob);
        insert.execute();
        insert.paramByName(QStringLiteral("id")).setInt32(3);
        insert.paramByName(QStringLiteral("note")).setWideText(QStringLiteral("small"));
        insert.paramByName(QStringLiteral("data")).setBytes(QByteArray("\x00\x01", 2), ftBlob);
        insert.execute();
    }

    void exec(const QString &sql)
    {
        TDbQuery query(&m_connection);
        query.setSql(sql);
        query.execute();
    }

    TDbConnection m_connection;
    // 1.6 million characters and 2 MiB plus 5 bytes, large enough for the first row's values to
    // come back as large values.
    const QString m_text = LargeText(1600 * 1000);
    const QByteArray m_bytes = LargeBytes(2 * 1024 * 1024 + 5);
};

TEST_F(LargeValueReadTest, ValuesAboveTheThresholdStayInAFileUntilTheRowIsDone)
{
    TDbQuery select(&m_connection);
    // A fetch size of 10 takes all three rows in one fetch, so the checks on next() below do not
    // depend on a new fetch.
    select.setFetchSize(10);
    select.setSql(QStringLiteral("select id, note, data from lb_large order by id"));
    select.open();

    ASSERT_FALSE(select.eof());
    std::shared_ptr<const TDbLargeValue> note = select.largeValue(1);
    std::shared_ptr<const TDbLargeValue> data = select.largeValue(2);
    ASSERT_TRUE(note);
    ASSERT_TRUE(data);
    EXPECT_EQ(note->kind(), TDbLargeValue::lvText);
    EXPECT_EQ(note->textLength(), m_text.size());
    EXPECT_TRUE(Pieces(*note) == m_text) << "the pieces differ from the value";
    EXPECT_EQ(data->kind(), TDbLargeValue::lvBytes);
    EXPECT_EQ(data->byteSize(), m_bytes.size());
    EXPECT_TRUE(data->openReader()->readAll() == m_bytes);
    EXPECT_EQ(note->wholeReads(), 0);
    EXPECT_EQ(data->wholeReads(), 0);
    // The accessors still answer the whole value, as the query renders it.
    EXPECT_TRUE(select.text(1) == m_text);
    EXPECT_TRUE(select.toBytes(2) == m_bytes);
    EXPECT_TRUE(select.text(2) == QString::fromLatin1(m_bytes));
    // select.text(1) raised note's wholeReads to 1, while the piece and reader reads before it
    // left the count at 0.
    EXPECT_EQ(note->wholeReads(), 1);
    // The weak pointer observes the note value without keeping it alive; once the test drops its
    // shared pointers, only the query could still hold it.
    const std::weak_ptr<const TDbLargeValue> noteFile = note;
    note.reset();
    data.reset();

    select.next();
    // After next() the first row is done, so its large value, and the file with it, must be gone.
    EXPECT_TRUE(noteFile.expired()) << "the file of the row before is still held";
    EXPECT_TRUE(select.isNull(1));
    // A null field gives no large value, just as the small values of the third row give none.
    EXPECT_FALSE(select.largeValue(1));
    EXPECT_FALSE(select.largeValue(2));

    select.next();
    EXPECT_FALSE(select.largeValue(1));
    EXPECT_FALSE(select.largeValue(2));
    EXPECT_EQ(select.text(1), QStringLiteral("small"));
    EXPECT_EQ(select.toBytes(2), QByteArray("\x00\x01", 2));
}

} // namespace
