/*
 * Reads an ODBC result set into column-wise row arrays and converts the current row's cells into
 * Qt values. The constructor describes every column and picks a C type and buffer size for it;
 * variable-length columns get a bounded buffer and are marked as able to overflow. From the
 * overflow flags and m_getData it picks one of three ways to fetch: one row at a time with every
 * column read by SQLGetData, bound blocks of a single row, or bound blocks of the requested size.
 * Values longer than their buffer are read whole by readWhole and kept in memory or, past
 * TDbLargeValue::SpoolThresholdBytes, in a TDbLargeValue. The accessors read row m_current. close
 * releases the cursor and detaches the statement from this object's buffers.
 */
#include "db/access/odbc/OdbcResultSet.h"

#include "db/access/DbLargeValue.h"
#include "db/access/odbc/OdbcDiagnostics.h"
#include "db/access/odbc/OdbcTypes.h"

#include <QLocale>
#include <cstring>

namespace {

// Text columns declared with 1 to 4000 characters get a buffer for the full value; longer,
// unknown-size or memo columns get a 256-character first chunk, and the rest is read by readWhole.
constexpr int kMaxBoundTextChars = 4000;
constexpr int kLongTextChunkChars = 256;
constexpr int kMaxBoundBinaryBytes = 8000;
constexpr int kLongBinaryChunkBytes = 4096;
// Piece size for readWhole, which is 256 KiB.
constexpr SQLLEN kReadChunkBytes = 256 * 1024;

// Room for the characters plus the terminator the driver appends. For example, 256 characters with
// a two-byte SQLWCHAR gives 257 * 2 = 514 bytes, which describe pads to 520.
SQLLEN textElementSize(SQLULEN chars)
{
    return static_cast<SQLLEN>(chars + 1) * static_cast<SQLLEN>(sizeof(SQLWCHAR));
}

// The bytes a buffer can hold before the driver reports truncation.
SQLLEN capacity(SQLSMALLINT cType, SQLLEN elementSize)
{
    return cType == SQL_C_WCHAR ? elementSize - static_cast<SQLLEN>(sizeof(SQLWCHAR)) : elementSize;
}

// Cells sit at elementSize * row offsets that need not be aligned for T, so they are copied out
// rather than dereferenced.
template <typename T>
T readCell(const char *cell)
{
    T value;
    std::memcpy(&value, cell, sizeof(T));
    return value;
}

} // namespace

TOdbcResultSet::TOdbcResultSet(SQLHSTMT statement, int fetchSize, TGetData getData)
    : m_statement(statement), m_getData(getData)
{
    describe();
    // Only variable-length columns can overflow. Without any of them every mode fetches full
    // blocks.
    bool canOverflow = false;
    for (const TBuffer &buffer : m_buffers)
        canOverflow = canOverflow || buffer.canOverflow;
    // When m_getData.bound is unset, nothing is bound: each row is fetched alone and every column
    // is read by SQLGetData.
    m_rowByRow = canOverflow && !m_getData.bound;
    // With bound columns but no block support, the blocks hold one row, so recoverOverflows never
    // needs SQLSetPos, because it positions only when m_rows > 1.
    m_singleRows = canOverflow && m_getData.bound && !m_getData.block;
    setFetchSize(fetchSize);
}

void TOdbcResultSet::setFetchSize(int rows)
{
    // A request of 0 or less becomes 1. fetchBlock picks up the new size at its next call, because
    // it compares this value with m_rows.
    m_wantedFetchSize = m_singleRows ? 1 : std::max(1, rows);
}

TOdbcResultSet::~TOdbcResultSet()
{
    close();
}

void TOdbcResultSet::describe()
{
    const TOdbcApi &api = TOdbcApi::get();
    SQLSMALLINT count = 0;
    TOdbcDiagnostics::check(api.SQLNumResultCols(m_statement, &count), SQL_HANDLE_STMT, m_statement,
                            QStringLiteral("Describing the result"));
    m_columns.resize(static_cast<std::size_t>(count));
    m_buffers.resize(static_cast<std::size_t>(count));
    for (SQLSMALLINT i = 0; i < count; ++i) {
        // A longer name is cut to 511 characters plus the terminator, while nameLength still
        // reports the full length, hence the clamp below.
        SQLWCHAR name[512] = {};
        SQLSMALLINT nameLength = 0;
        SQLSMALLINT sqlType = 0;
        SQLULEN size = 0;
        SQLSMALLINT digits = 0;
        SQLSMALLINT nullable = SQL_NULLABLE_UNKNOWN;
        TOdbcDiagnostics::check(api.SQLDescribeColW(m_statement, static_cast<SQLUSMALLINT>(i + 1), name, 512,
                                                    &nameLength, &sqlType, &size, &digits, &nullable),
                                SQL_HANDLE_STMT, m_statement, QStringLiteral("Describing result column %1").arg(i + 1));
        SQLWCHAR typeName[128] = {};
        SQLSMALLINT typeNameLength = 0;
        // The return code is not checked. On failure the zero-filled buffer gives an empty type
        // name. The buffer length is given in bytes.
        api.SQLColAttributeW(m_statement, static_cast<SQLUSMALLINT>(i + 1), SQL_DESC_TYPE_NAME, typeName,
                             sizeof(typeName), &typeNameLength, nullptr);

        TDbColumn &column = m_columns[static_cast<std::size_t>(i)];
        column.name = QString::fromUtf16(reinterpret_cast<const char16_t *>(name), std::min<int>(nameLength, 511));
        column.typeName = QString::fromUtf16(reinterpret_cast<const char16_t *>(typeName)).toLower();
        column.type = TOdbcTypes::fieldType(sqlType, size, digits);
        // Unbounded types can report sizes above the int range, so the size is clamped to
        // 0x7fffffff.
        column.size = static_cast<int>(std::min<SQLULEN>(size, 0x7fffffff));
        const bool numeric = sqlType == SQL_DECIMAL || sqlType == SQL_NUMERIC;
        // Only DECIMAL and NUMERIC carry precision and scale; for them the column size is the
        // precision.
        column.precision = numeric ? column.size : 0;
        column.scale = numeric ? digits : 0;
        column.nullable = nullable != SQL_NO_NULLS;

        TBuffer &buffer = m_buffers[static_cast<std::size_t>(i)];
        switch (column.type) {
        // Every integer type shares one 64-bit signed buffer, so int64() and text() need a single
        // case for them.
        case ftSmallint: case ftInteger: case ftLargeint: case ftShortint:
            buffer.cType = SQL_C_SBIGINT;
            buffer.elementSize = sizeof(qint64);
            break;
        case ftBoolean:
            buffer.cType = SQL_C_BIT;
            buffer.elementSize = sizeof(SQLCHAR);
            break;
        case ftFloat:
            buffer.cType = SQL_C_DOUBLE;
            buffer.elementSize = sizeof(double);
            break;
        case ftDate:
            buffer.cType = SQL_C_TYPE_DATE;
            buffer.elementSize = sizeof(SQL_DATE_STRUCT);
            break;
        case ftTime:
            buffer.cType = SQL_C_TYPE_TIME;
            buffer.elementSize = sizeof(SQL_TIME_STRUCT);
            break;
        case ftDateTime: case ftTimeStamp:
            buffer.cType = SQL_C_TYPE_TIMESTAMP;
            buffer.elementSize = sizeof(SQL_TIMESTAMP_STRUCT);
            break;
        case ftBytes: case ftVarBytes: case ftBlob:
            buffer.cType = SQL_C_BINARY;
            // Binary columns declared with 1 to 8000 bytes, except blobs, get a full-size buffer.
            // Everything else gets a 4096-byte chunk.
            buffer.elementSize = size > 0 && size <= kMaxBoundBinaryBytes && column.type != ftBlob
                ? static_cast<SQLLEN>(size) : kLongBinaryChunkBytes;
            buffer.canOverflow = true;
            break;
        case ftBCD: case ftFMTBcd:
            buffer.cType = SQL_C_WCHAR;
            // Decimals are fetched as text with room a few characters beyond the declared size and
            // never less than 40. Precision 18 gives max(21, 40) = 40 characters, which is 82
            // bytes, padded to 88.
            buffer.elementSize = textElementSize(std::max<SQLULEN>(size + 3, 40));
            buffer.canOverflow = true;
            break;
        default: {
            const bool longText = column.type == ftMemo || column.type == ftWideMemo;
            const SQLULEN chars = size > 0 && size <= kMaxBoundTextChars && !longText ? size : kLongTextChunkChars;
            buffer.cType = SQL_C_WCHAR;
            buffer.elementSize = textElementSize(chars);
            buffer.canOverflow = true;
            break;
        }
        }
        // In column-wise row arrays a driver steps through fixed-size values
        // (dates, times, flags, numbers) by the size of their C type and
        // ignores the buffer length, so only variable-length cells may be
        // padded; cells are read with memcpy, so alignment does not matter.
        if (buffer.canOverflow)
            buffer.elementSize = (buffer.elementSize + 7) / 8 * 8;
    }
}

void TOdbcResultSet::allocate(int rows)
{
    // Every indicator starts as SQL_NULL_DATA and every status as SQL_ROW_NOROW, so slots the
    // driver leaves unfilled read as null. The vectors are reallocated here, so the addresses
    // bound by bindAll become stale until bindAll runs again.
    m_rows = rows;
    for (TBuffer &buffer : m_buffers) {
        buffer.data.assign(static_cast<std::size_t>(buffer.elementSize) * static_cast<std::size_t>(rows), 0);
        buffer.indicators.assign(static_cast<std::size_t>(rows), SQL_NULL_DATA);
    }
    m_rowStatus.assign(static_cast<std::size_t>(rows), SQL_ROW_NOROW);
}

// Column-wise binding with an array of m_rows rows. The driver keeps pointers to m_rowsFetched,
// m_rowStatus and each buffer until close resets them, so these must not move while bound.
void TOdbcResultSet::bindAll()
{
    const TOdbcApi &api = TOdbcApi::get();
    const auto setAttribute = [&](SQLINTEGER attribute, SQLPOINTER value) {
        TOdbcDiagnostics::check(api.SQLSetStmtAttrW(m_statement, attribute, value, 0), SQL_HANDLE_STMT, m_statement,
                                QStringLiteral("Setting up the row array"));
    };
    setAttribute(SQL_ATTR_ROW_BIND_TYPE, reinterpret_cast<SQLPOINTER>(static_cast<SQLULEN>(SQL_BIND_BY_COLUMN)));
    setAttribute(SQL_ATTR_ROW_ARRAY_SIZE, reinterpret_cast<SQLPOINTER>(static_cast<SQLULEN>(m_rows)));
    setAttribute(SQL_ATTR_ROWS_FETCHED_PTR, &m_rowsFetched);
    setAttribute(SQL_ATTR_ROW_STATUS_PTR, m_rowStatus.data());
    for (std::size_t i = 0; i < m_buffers.size(); ++i) {
        TBuffer &buffer = m_buffers[i];
        TOdbcDiagnostics::check(api.SQLBindCol(m_statement, static_cast<SQLUSMALLINT>(i + 1), buffer.cType,
                                               buffer.data.data(), buffer.elementSize, buffer.indicators.data()),
                                SQL_HANDLE_STMT, m_statement, QStringLiteral("Binding result column %1").arg(i + 1));
    }
    m_bound = true;
}

bool TOdbcResultSet::fetch()
{
    // After the end or after close, no further driver call is made.
    if (m_atEnd)
        return false;
    const TOdbcApi &api = TOdbcApi::get();
    if (m_rowByRow) {
        // The row-by-row path reads into slot 0 of one-row buffers that are never bound.
        if (m_rows != 1)
            allocate(1);
        const SQLRETURN ret = api.SQLFetch(m_statement);
        if (ret == SQL_NO_DATA) {
            m_atEnd = true;
            return false;
        }
        TOdbcDiagnostics::check(ret, SQL_HANDLE_STMT, m_statement, QStringLiteral("Fetching a row"));
        m_current = 0;
        readRowByGetData();
        return true;
    }
    // Moves to the next row already in the block while one is left; otherwise fetchBlock is
    // called.
    if (m_bound && m_current + 1 < m_rowsFetched && m_wantedFetchSize == m_rows) {
        ++m_current;
    } else if (!fetchBlock()) {
        return false;
    }
    // Only the current row's status is checked, so a failed row raises only when it is reached;
    // the message numbers rows from 1.
    if (m_rowStatus[m_current] == SQL_ROW_ERROR)
        throw TOdbcDiagnostics::exception(SQL_HANDLE_STMT, m_statement,
                                          QStringLiteral("The driver could not read row %1 of the block").arg(m_current + 1));
    recoverOverflows();
    return true;
}

bool TOdbcResultSet::fetchBlock()
{
    // Rows not yet handed out stay in the old block when the size changes
    // mid-way; the size is therefore only changed between blocks.
    if (!m_bound || m_wantedFetchSize != m_rows) {
        allocate(m_wantedFetchSize);
        bindAll();
    }
    // Cleared so that a success that reports no rows is taken as the end.
    m_rowsFetched = 0;
    const SQLRETURN ret = TOdbcApi::get().SQLFetch(m_statement);
    if (ret == SQL_NO_DATA || (OdbcSucceeded(ret) && m_rowsFetched == 0)) {
        m_atEnd = true;
        return false;
    }
    TOdbcDiagnostics::check(ret, SQL_HANDLE_STMT, m_statement, QStringLiteral("Fetching rows"));
    m_current = 0;
    return true;
}

void TOdbcResultSet::readRowByGetData()
{
    const TOdbcApi &api = TOdbcApi::get();
    // Columns are read in ascending order, which SQLGetData requires unless a driver allows any
    // order.
    for (std::size_t i = 0; i < m_buffers.size(); ++i) {
        TBuffer &buffer = m_buffers[i];
        clearOverflow(buffer);
        SQLLEN &indicator = buffer.indicators[0];
        const SQLRETURN ret = api.SQLGetData(m_statement, static_cast<SQLUSMALLINT>(i + 1), buffer.cType,
                                             buffer.data.data(), buffer.elementSize, &indicator);
        // A column with no data is read as empty, not null.
        if (ret == SQL_NO_DATA) {
            indicator = 0;
            continue;
        }
        TOdbcDiagnostics::check(ret, SQL_HANDLE_STMT, m_statement, QStringLiteral("Reading column %1").arg(i + 1));
        // For example, a 300-character value in a 256-character chunk reports 600 bytes, which is
        // more than the 518-byte capacity, so the rest is read by readWhole, which keeps the chunk
        // already fetched.
        const bool truncated = indicator == SQL_NO_TOTAL || indicator > capacity(buffer.cType, buffer.elementSize);
        if (buffer.canOverflow && truncated)
            readWhole(static_cast<int>(i), buffer, true);
    }
}

void TOdbcResultSet::recoverOverflows()
{
    // Every column's previous overflow is cleared, including fixed-size columns, before the
    // current row is checked.
    bool positioned = false;
    for (std::size_t i = 0; i < m_buffers.size(); ++i) {
        TBuffer &buffer = m_buffers[i];
        clearOverflow(buffer);
        if (!buffer.canOverflow)
            continue;
        const SQLLEN indicator = buffer.indicators[m_current];
        if (indicator != SQL_NO_TOTAL && indicator <= capacity(buffer.cType, buffer.elementSize))
            continue;
        // SQLGetData inside a block reads the row the cursor is positioned on, so it is positioned
        // once, with a 1-based row number, before the first long value. A one-row block needs no
        // positioning.
        if (!positioned && m_rows > 1) {
            TOdbcDiagnostics::check(TOdbcApi::get().SQLSetPos(m_statement, static_cast<SQLSETPOSIROW>(m_current + 1),
                                                              SQL_POSITION, SQL_LOCK_NO_CHANGE),
                                    SQL_HANDLE_STMT, m_statement, QStringLiteral("Positioning on a row with a long value"));
        }
        positioned = true;
        // Passing false rereads the value from its start instead of reusing the bound chunk.
        readWhole(static_cast<int>(i), buffer, false);
    }
}

void TOdbcResultSet::readWhole(int column, TBuffer &buffer, bool alreadyHasFirstChunk)
{
    const TOdbcApi &api = TOdbcApi::get();
    QByteArray raw;
    std::shared_ptr<TDbLargeValue> spooled;
    // Gathers pieces in memory until the total would reach the spool threshold, then moves what
    // has been gathered into a TDbLargeValue (text or bytes by C type) and appends all later
    // pieces there.
    const auto take = [&](const char *data, SQLLEN size) {
        if (!spooled && raw.size() + size >= TDbLargeValue::SpoolThresholdBytes) {
            spooled = std::make_shared<TDbLargeValue>(buffer.cType == SQL_C_WCHAR ? TDbLargeValue::lvText
                                                                                   : TDbLargeValue::lvBytes);
            spooled->append(raw.constData(), raw.size());
            raw = QByteArray();
        }
        if (spooled)
            spooled->append(data, size);
        else
            raw.append(data, size);
    };
    // The cut buffer holds exactly its capacity without the terminator, and the next SQLGetData
    // call continues after it.
    if (alreadyHasFirstChunk)
        take(buffer.data.data() + buffer.elementSize * static_cast<SQLLEN>(m_current),
             capacity(buffer.cType, buffer.elementSize));
    std::vector<char> chunk(static_cast<std::size_t>(kReadChunkBytes));
    const SQLLEN chunkCapacity = capacity(buffer.cType, kReadChunkBytes);
    for (;;) {
        SQLLEN indicator = 0;
        const SQLRETURN ret = api.SQLGetData(m_statement, static_cast<SQLUSMALLINT>(column + 1), buffer.cType,
                                             chunk.data(), kReadChunkBytes, &indicator);
        if (ret == SQL_NO_DATA)
            break;
        TOdbcDiagnostics::check(ret, SQL_HANDLE_STMT, m_statement, QStringLiteral("Reading the long value of column %1").arg(column + 1));
        // A null found here marks the cell null and drops whatever was gathered.
        if (indicator == SQL_NULL_DATA) {
            buffer.indicators[m_current] = SQL_NULL_DATA;
            return;
        }
        // Each call reports the bytes still left. For 600000 bytes of text, with 262142 bytes
        // usable per piece, the calls report 600000 then 337858, both more than fit, and then
        // 75716, which is the last piece.
        const bool more = indicator == SQL_NO_TOTAL || indicator > chunkCapacity;
        take(chunk.data(), more ? chunkCapacity : indicator);
        if (!more)
            break;
    }
    if (spooled) {
        spooled->finish();
        buffer.spooled = std::move(spooled);
        buffer.hasOverflow = true;
        // The indicator now carries the total size, so isNull stays false and an empty value is
        // not mistaken for null.
        buffer.indicators[m_current] = static_cast<SQLLEN>(buffer.spooled->byteSize());
        return;
    }
    keepWhole(buffer, raw);
}

void TOdbcResultSet::keepWhole(TBuffer &buffer, const QByteArray &raw)
{
    if (buffer.cType == SQL_C_WCHAR)
        buffer.overflowText = QString::fromUtf16(reinterpret_cast<const char16_t *>(raw.constData()), raw.size() / 2);
    else
        buffer.overflowBytes = raw;
    buffer.hasOverflow = true;
    buffer.indicators[m_current] = raw.size();
}

void TOdbcResultSet::clearOverflow(TBuffer &buffer)
{
    // The in-memory overflow copies are left as they are; hasOverflow alone decides whether they
    // are used.
    buffer.hasOverflow = false;
    // The file of the row before goes now, unless a user still holds it.
    buffer.spooled.reset();
}

void TOdbcResultSet::close()
{
    // A second call, including the one from the destructor, does nothing.
    if (!m_statement)
        return;
    const TOdbcApi &api = TOdbcApi::get();
    // The cursor is closed and the bindings are dropped so the driver no longer writes into this
    // object's buffers. The statement handle itself is not freed here, and the return codes are
    // ignored.
    api.SQLFreeStmt(m_statement, SQL_CLOSE);
    api.SQLFreeStmt(m_statement, SQL_UNBIND);
    if (m_bound) {
        // Restores single-row fetching and clears the pointers into m_rowsFetched and m_rowStatus
        // for any later use of the handle.
        api.SQLSetStmtAttrW(m_statement, SQL_ATTR_ROW_ARRAY_SIZE, reinterpret_cast<SQLPOINTER>(static_cast<SQLULEN>(1)), 0);
        api.SQLSetStmtAttrW(m_statement, SQL_ATTR_ROWS_FETCHED_PTR, nullptr, 0);
        api.SQLSetStmtAttrW(m_statement, SQL_ATTR_ROW_STATUS_PTR, nullptr, 0);
    }
    m_statement = nullptr;
    m_atEnd = true;
}

const char *TOdbcResultSet::cell(int column) const
{
    const TBuffer &b = buffer(column);
    // The cell of row m_current lies elementSize * m_current bytes into the column buffer.
    return b.data.data() + b.elementSize * static_cast<SQLLEN>(m_current);
}

SQLLEN TOdbcResultSet::indicator(int column) const
{
    return buffer(column).indicators[m_current];
}

bool TOdbcResultSet::isNull(int column) const
{
    return indicator(column) == SQL_NULL_DATA;
}

QString TOdbcResultSet::text(int column) const
{
    const TBuffer &b = buffer(column);
    if (isNull(column))
        return QString();
    switch (b.cType) {
    case SQL_C_WCHAR:
        if (b.hasOverflow)
            return b.spooled ? b.spooled->text() : b.overflowText;
        // The indicator counts bytes, so it is halved to give UTF-16 code units.
        return QString::fromUtf16(reinterpret_cast<const char16_t *>(cell(column)), indicator(column) / 2);
    case SQL_C_SBIGINT:
        return QString::number(readCell<qint64>(cell(column)));
    case SQL_C_BIT:
        return readCell<SQLCHAR>(cell(column)) ? QStringLiteral("1") : QStringLiteral("0");
    case SQL_C_DOUBLE:
        // C-locale, shortest round-trip form, so the decimal separator never depends on the user's
        // locale.
        return QLocale::c().toString(readCell<double>(cell(column)), 'g', QLocale::FloatingPointShortest);
    case SQL_C_TYPE_DATE:
        return timestamp(column).dateText();
    case SQL_C_TYPE_TIME:
        return timestamp(column).timeText();
    case SQL_C_TYPE_TIMESTAMP:
        return timestamp(column).timestampText();
    case SQL_C_BINARY:
        // Binary values come out as upper-case hex; bytes 0x0A 0xFF give "0AFF".
        return QString::fromLatin1(bytes(column).toHex().toUpper());
    default:
        return QString();
    }
}

qint64 TOdbcResultSet::int64(int column) const
{
    // Null gives 0.
    if (isNull(column))
        return 0;
    switch (buffer(column).cType) {
    case SQL_C_SBIGINT:
        return readCell<qint64>(cell(column));
    case SQL_C_BIT:
        return readCell<SQLCHAR>(cell(column)) ? 1 : 0;
    case SQL_C_DOUBLE:
        return static_cast<qint64>(readCell<double>(cell(column)));
    default: {
        // Other types are parsed from their text: first as an integer, then as a number cut toward
        // zero ("12.9" gives 12), then as true or false in any case. Anything else throws with
        // SQLSTATE 22018.
        const QString value = text(column).trimmed();
        bool ok = false;
        const qint64 result = value.toLongLong(&ok);
        if (ok)
            return result;
        const double number = value.toDouble(&ok);
        if (ok)
            return static_cast<qint64>(number);
        if (value.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0)
            return 1;
        if (value.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0)
            return 0;
        throw DbException(QStringLiteral("Value \"%1\" of column %2 is not an integer").arg(value, m_columns[column].name),
                          QStringLiteral("22018"));
    }
    }
}

double TOdbcResultSet::float64(int column) const
{
    // Null gives 0; text columns must parse as a number or throw with 22018.
    if (isNull(column))
        return 0;
    switch (buffer(column).cType) {
    case SQL_C_DOUBLE:
        return readCell<double>(cell(column));
    case SQL_C_SBIGINT:
        return static_cast<double>(readCell<qint64>(cell(column)));
    case SQL_C_BIT:
        return readCell<SQLCHAR>(cell(column)) ? 1 : 0;
    default: {
        const QString value = text(column).trimmed();
        bool ok = false;
        const double result = value.toDouble(&ok);
        if (!ok)
            throw DbException(QStringLiteral("Value \"%1\" of column %2 is not a number").arg(value, m_columns[column].name),
                              QStringLiteral("22018"));
        return result;
    }
    }
}

TDbTimestamp TOdbcResultSet::timestamp(int column) const
{
    if (isNull(column))
        return TDbTimestamp();
    switch (buffer(column).cType) {
    case SQL_C_TYPE_DATE:
        return TOdbcTypes::fromStruct(readCell<SQL_DATE_STRUCT>(cell(column)));
    case SQL_C_TYPE_TIME:
        return TOdbcTypes::fromStruct(readCell<SQL_TIME_STRUCT>(cell(column)));
    case SQL_C_TYPE_TIMESTAMP:
        return TOdbcTypes::fromStruct(readCell<SQL_TIMESTAMP_STRUCT>(cell(column)));
    default:
        // Text columns are parsed; null gives a default TDbTimestamp.
        return TOdbcTypes::parseTimestamp(text(column));
    }
}

QByteArray TOdbcResultSet::bytes(int column) const
{
    if (isNull(column))
        return QByteArray();
    const TBuffer &b = buffer(column);
    if (b.cType == SQL_C_BINARY)
        return b.hasOverflow ? (b.spooled ? b.spooled->bytes() : b.overflowBytes) : QByteArray(cell(column), indicator(column));
    // Non-binary columns give the UTF-8 bytes of their text, so the integer 42 gives "42".
    return text(column).toUtf8();
}

std::shared_ptr<const TDbLargeValue> TOdbcResultSet::largeValue(int column) const
{
    const TBuffer &b = buffer(column);
    // Only a spooled value is returned. Values held in memory and nulls give nullptr. Shared
    // ownership lets a caller keep the value after clearOverflow drops it for the next row.
    return b.hasOverflow && !isNull(column) ? b.spooled : nullptr;
}
