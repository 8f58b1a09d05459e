/*
 * Binds statement parameters for ODBC, either one value per marker or whole parameter arrays, and
 * keeps every buffer the driver points to until the next reset. Single values are copied into
 * slots. Streams of known length are bound data-at-exec with their slot as the token, and
 * sendStreams takes the execute's return code and feeds these streams through SQLParamData and
 * SQLPutData. Arrays are built column by column with one C type per column, then bound either as
 * an ODBC parameter set or as consecutive markers of one multi-row statement.
 */
#include "db/access/odbc/OdbcParamBinder.h"

#include "db/access/DbException.h"
#include "db/access/odbc/OdbcDiagnostics.h"
#include "db/access/odbc/OdbcTypes.h"

#include <QStringDecoder>
#include <cstring>

namespace {

// Text longer than 4000 characters, or binary data longer than 8000 bytes, is bound as the long
// SQL type. For example, 4000 characters go as SQL_WVARCHAR and 4001 as SQL_WLONGVARCHAR.
constexpr qsizetype kMaxVarcharChars = 4000;
constexpr qsizetype kMaxVarbinaryBytes = 8000;
// This read size is used both to measure streams and to send them.
constexpr qint64 kStreamChunkBytes = 64 * 1024;

SQLSMALLINT textSqlType(TFieldType type, qsizetype chars)
{
    return IsTextLargeObjectFieldType(type) || chars > kMaxVarcharChars ? SQL_WLONGVARCHAR : SQL_WVARCHAR;
}

SQLSMALLINT binarySqlType(TFieldType type, qsizetype bytes)
{
    return IsLargeObjectFieldType(type) || bytes > kMaxVarbinaryBytes ? SQL_LONGVARBINARY : SQL_VARBINARY;
}

bool isTextStream(TFieldType type)
{
    return IsTextLargeObjectFieldType(type);
}

// Text streams of these two types hold UTF-16 bytes. Any other text stream is read as UTF-8 and
// converted.
bool isUtf16Stream(TFieldType type)
{
    return type == ftWideMemo || type == ftOraClob;
}

// A value as text, for array columns whose cells mix kinds.
QString cellText(const TDbValue &value)
{
    switch (value.kind()) {
    case TDbValue::vkText: return value.asText();
    case TDbValue::vkInt32: return QString::number(value.asInt32());
    case TDbValue::vkInt64: return QString::number(value.asInt64());
    // Seventeen significant digits let the text read back as the same double.
    case TDbValue::vkDouble: return QString::number(value.asDouble(), 'g', 17);
    case TDbValue::vkBool: return value.asBool() ? QStringLiteral("1") : QStringLiteral("0");
    case TDbValue::vkTimestamp:
        if (value.type() == ftDate)
            return value.asTimestamp().dateText();
        return value.type() == ftTimeStampOffset ? value.asTimestamp().timestampOffsetText()
                                                 : value.asTimestamp().timestampText();
    // Bytes become uppercase hex, two characters per byte.
    case TDbValue::vkBytes: return QString::fromLatin1(value.asBytes().toHex().toUpper());
    case TDbValue::vkNull: break;
    }
    return QString();
}

SQLSMALLINT timestampDigits(const TDbTimestamp &value)
{
    // A timestamp with any fraction is bound with nine fractional digits.
    return value.fraction == 0 ? 0 : 9;
}

SQLULEN timestampSize(SQLSMALLINT digits)
{
    // 19 characters fit "yyyy-mm-dd hh:mm:ss". A fraction adds the dot and its digits, so nine
    // digits give 29.
    return digits == 0 ? 19 : 20 + static_cast<SQLULEN>(digits);
}

} // namespace

void TOdbcParamBinder::callBind(SQLUSMALLINT number, SQLSMALLINT cType, SQLSMALLINT sqlType, SQLULEN size,
                                SQLSMALLINT digits, SQLPOINTER value, SQLLEN bufferLength, SQLLEN *indicator)
{
    // Every parameter is bound as input only, and a failure throws with the marker number in its
    // message.
    const SQLRETURN ret = TOdbcApi::get().SQLBindParameter(m_statement, number, SQL_PARAM_INPUT, cType, sqlType, size,
                                                           digits, value, bufferLength, indicator);
    TOdbcDiagnostics::check(ret, SQL_HANDLE_STMT, m_statement, QStringLiteral("Binding parameter %1").arg(number));
}

void TOdbcParamBinder::bind(const std::vector<const TDbParam *> &markers)
{
    // Earlier bindings are dropped first, so the slots and the driver's bindings match the new
    // markers.
    reset();
    for (std::size_t i = 0; i < markers.size(); ++i) {
        TSingle &slot = m_singles.emplace_back();
        // Markers are numbered from 1 in the order given.
        bindSingle(static_cast<SQLUSMALLINT>(i + 1), *markers[i], slot);
    }
}

void TOdbcParamBinder::bindSingle(SQLUSMALLINT number, const TDbParam &param, TSingle &slot)
{
    if (param.hasStream())
        bindStream(number, param, slot);
    else
        bindValue(number, param.value(), slot);
}

void TOdbcParamBinder::bindValue(SQLUSMALLINT number, const TDbValue &value, TSingle &slot)
{
    switch (value.kind()) {
    case TDbValue::vkNull: {
        const SQLSMALLINT sqlType = TOdbcTypes::nullSqlType(value.type());
        slot.indicator = SQL_NULL_DATA;
        // The value pointer is the unused scalar, since only the null indicator is read. The
        // column size is 19 for timestamps, 38 for numerics and 1 otherwise.
        const SQLULEN size = sqlType == SQL_TYPE_TIMESTAMP ? 19 : sqlType == SQL_NUMERIC ? 38 : 1;
        callBind(number, TOdbcTypes::nullCType(sqlType), sqlType, size, 0, &slot.scalar, 0, &slot.indicator);
        return;
    }
    case TDbValue::vkText: {
        // The text is copied into the slot so the buffer the driver reads stays alive until
        // execution. The indicator is the text's length in bytes, two per UTF-16 unit.
        slot.text = value.asText();
        const qsizetype chars = slot.text.size();
        slot.indicator = static_cast<SQLLEN>(chars * 2);
        // An empty text is bound with column size 1 but length 0.
        callBind(number, SQL_C_WCHAR, textSqlType(value.type(), chars), static_cast<SQLULEN>(std::max<qsizetype>(chars, 1)),
                 0, OdbcText(slot.text), slot.indicator, &slot.indicator);
        return;
    }
    case TDbValue::vkInt32:
        slot.scalar.int32 = value.asInt32();
        slot.indicator = 0;
        // The column sizes are the types' digit counts: 10 for 32-bit integers, 19 for 64-bit
        // integers and 15 for doubles.
        callBind(number, SQL_C_SLONG, SQL_INTEGER, 10, 0, &slot.scalar, 0, &slot.indicator);
        return;
    case TDbValue::vkInt64:
        slot.scalar.int64 = value.asInt64();
        slot.indicator = 0;
        callBind(number, SQL_C_SBIGINT, SQL_BIGINT, 19, 0, &slot.scalar, 0, &slot.indicator);
        return;
    case TDbValue::vkDouble:
        slot.scalar.float64 = value.asDouble();
        slot.indicator = 0;
        callBind(number, SQL_C_DOUBLE, SQL_DOUBLE, 15, 0, &slot.scalar, 0, &slot.indicator);
        return;
    case TDbValue::vkBool:
        slot.scalar.bit = value.asBool() ? 1 : 0;
        slot.indicator = 0;
        callBind(number, SQL_C_BIT, SQL_BIT, 1, 0, &slot.scalar, 0, &slot.indicator);
        return;
    case TDbValue::vkTimestamp: {
        const TDbTimestamp &stamp = value.asTimestamp();
        slot.indicator = 0;
        if (value.type() == ftTimeStampOffset) {
            // A timestamp with an offset goes as its text, which re-enters this method on the same
            // slot.
            bindValue(number, TDbValue::text(stamp.timestampOffsetText()), slot);
        } else if (value.type() == ftDate) {
            slot.scalar.date = TOdbcTypes::toDateStruct(stamp);
            callBind(number, SQL_C_TYPE_DATE, SQL_TYPE_DATE, 10, 0, &slot.scalar, 0, &slot.indicator);
        } else if (value.type() == ftTime) {
            slot.scalar.time = TOdbcTypes::toTimeStruct(stamp);
            callBind(number, SQL_C_TYPE_TIME, SQL_TYPE_TIME, 8, 0, &slot.scalar, 0, &slot.indicator);
        } else {
            slot.scalar.timestamp = TOdbcTypes::toTimestampStruct(stamp);
            const SQLSMALLINT digits = timestampDigits(stamp);
            callBind(number, SQL_C_TYPE_TIMESTAMP, SQL_TYPE_TIMESTAMP, timestampSize(digits), digits, &slot.scalar, 0,
                     &slot.indicator);
        }
        return;
    }
    case TDbValue::vkBytes: {
        // The bytes are kept in the slot so the driver can read them at execution.
        slot.bytes = value.asBytes();
        const qsizetype size = slot.bytes.size();
        slot.indicator = static_cast<SQLLEN>(size);
        callBind(number, SQL_C_BINARY, binarySqlType(value.type(), size), static_cast<SQLULEN>(std::max<qsizetype>(size, 1)),
                 0, const_cast<char *>(slot.bytes.constData()), slot.indicator, &slot.indicator);
        return;
    }
    }
}

// Length in bytes of the stream once sent as the bound C type; -1 when the
// stream cannot be measured without consuming it.
qint64 TOdbcParamBinder::streamLength(const TDbParam &param)
{
    // Example: a 10-byte UTF-16 file whose parameter starts at byte 3 has 7 bytes left and is
    // measured as 6. A 7-byte binary stream stays 7.
    QIODevice *device = param.stream();
    if (device->isSequential())
        return -1;
    const qint64 bytes = device->size() - param.streamStart();
    if (!isTextStream(param.dataType()) || isUtf16Stream(param.dataType()))
        return isUtf16Stream(param.dataType()) ? bytes / 2 * 2 : bytes;
    // UTF-8 goes out as UTF-16: count the code units once.
    device->seek(param.streamStart());
    // The decoder keeps its state across chunks, so a character split between two reads is counted
    // once. The three UTF-8 bytes of one BMP character give one unit, which is two bytes to send.
    QStringDecoder utf8(QStringDecoder::Utf8);
    qint64 units = 0;
    QByteArray chunk(kStreamChunkBytes, Qt::Uninitialized);
    for (;;) {
        const qint64 read = device->read(chunk.data(), kStreamChunkBytes);
        if (read <= 0)
            break;
        units += QString(utf8.decode(QByteArrayView(chunk.constData(), read))).size();
    }
    // The device is rewound so later reads start from the parameter's beginning.
    device->seek(param.streamStart());
    return units * 2;
}

void TOdbcParamBinder::bindStream(SQLUSMALLINT number, const TDbParam &param, TSingle &slot)
{
    QIODevice *device = param.stream();
    // A closed or write-only stream fails before anything is bound.
    if (!device->isOpen() || !device->isReadable())
        throw DbException(QStringLiteral("The stream of parameter %1 is not open for reading").arg(param.name()));
    const bool text = isTextStream(param.dataType());
    const qint64 length = streamLength(param);
    if (length < 0) {
        // Some drivers (sqliteodbc) take only as many bytes as announced at
        // binding: a stream of unknown length is read into memory first.
        const QByteArray all = device->readAll();
        // The bytes read are bound like an ordinary value of the parameter's type; UTF-16 text
        // loses an odd last byte.
        if (!text)
            bindValue(number, TDbValue::bytes(all, param.dataType()), slot);
        else if (isUtf16Stream(param.dataType()))
            bindValue(number, TDbValue::text(QString::fromUtf16(reinterpret_cast<const char16_t *>(all.constData()), all.size() / 2), param.dataType()), slot);
        else
            bindValue(number, TDbValue::text(QString::fromUtf8(all), param.dataType()), slot);
        return;
    }
    // The parameter is kept for sendStream. The driver later returns the slot's address as this
    // marker's token, so the slot must stay at that address until execution ends.
    slot.param = &param;
    slot.cType = text ? SQL_C_WCHAR : SQL_C_BINARY;
    // The indicator announces the number of bytes that SQLPutData will send.
    slot.indicator = SQL_LEN_DATA_AT_EXEC(static_cast<SQLLEN>(length));
    // For text the size is in characters, half the byte length. It is at least 1, so an empty
    // stream is still bound.
    const SQLULEN size = static_cast<SQLULEN>(std::max<qint64>(1, text ? length / 2 : length));
    callBind(number, slot.cType, text ? SQL_WLONGVARCHAR : SQL_LONGVARBINARY, size, 0, &slot, 0, &slot.indicator);
}

SQLRETURN TOdbcParamBinder::sendStreams(SQLRETURN executeResult)
{
    const TOdbcApi &api = TOdbcApi::get();
    SQLRETURN ret = executeResult;
    // Each SQL_NEED_DATA from SQLParamData names the next data-at-exec parameter. Any other code
    // is the statement's final result, which is returned unchecked to the caller.
    while (ret == SQL_NEED_DATA) {
        SQLPOINTER token = nullptr;
        ret = api.SQLParamData(m_statement, &token);
        if (ret != SQL_NEED_DATA)
            break;
        try {
            sendStream(*static_cast<TSingle *>(token));
        } catch (...) {
            // Cancelling ends the need-data sequence before the exception propagates.
            api.SQLCancel(m_statement);
            throw;
        }
    }
    return ret;
}

void TOdbcParamBinder::sendStream(TSingle &slot)
{
    const TOdbcApi &api = TOdbcApi::get();
    QIODevice *device = slot.param->stream();
    // A seekable stream is rewound to the parameter's start first, while a sequential one is read
    // from where it is.
    if (!device->isSequential())
        device->seek(slot.param->streamStart());
    const TFieldType type = slot.param->dataType();
    QStringDecoder utf8(QStringDecoder::Utf8);
    QByteArray pending; // an odd byte of UTF-16 text waiting for its partner
    bool sentAny = false;
    const auto put = [&](const char *data, qsizetype size) {
        TOdbcDiagnostics::check(api.SQLPutData(m_statement, const_cast<char *>(data), static_cast<SQLLEN>(size)),
                                SQL_HANDLE_STMT, m_statement, QStringLiteral("Sending parameter %1").arg(slot.param->name()));
        sentAny = true;
    };
    QByteArray chunk(kStreamChunkBytes, Qt::Uninitialized);
    for (;;) {
        const qint64 read = device->read(chunk.data(), kStreamChunkBytes);
        // A read error throws, and sendStreams then cancels the statement.
        if (read < 0)
            throw DbException(QStringLiteral("Reading the stream of parameter %1 failed: %2")
                                  .arg(slot.param->name(), device->errorString()));
        if (read == 0) {
            // An empty read from a sequential device that is not at its end waits up to 30 seconds
            // for more data before the stream is taken as finished.
            if (device->isSequential() && !device->atEnd() && device->waitForReadyRead(30000))
                continue;
            break;
        }
        if (slot.cType == SQL_C_BINARY) {
            put(chunk.constData(), read);
        } else if (isUtf16Stream(type)) {
            pending.append(chunk.constData(), read);
            const qsizetype even = pending.size() / 2 * 2;
            if (even > 0)
                put(pending.constData(), even);
            pending.remove(0, even);
        } else {
            // The stateful decoder holds back an incomplete character until the next chunk
            // completes it.
            const QString text = utf8.decode(QByteArrayView(chunk.constData(), read));
            if (!text.isEmpty())
                put(reinterpret_cast<const char *>(text.utf16()), text.size() * 2);
        }
    }
    // An empty stream still makes one zero-length put, so the parameter receives an empty value.
    if (!sentAny)
        put("", 0);
    if (!device->isSequential())
        device->seek(slot.param->streamStart());
}

void TOdbcParamBinder::setStatementAttribute(SQLINTEGER attribute, SQLPOINTER value)
{
    // A failure to set an attribute is reported as setting up the parameter array.
    TOdbcDiagnostics::check(TOdbcApi::get().SQLSetStmtAttrW(m_statement, attribute, value, 0), SQL_HANDLE_STMT,
                            m_statement, QStringLiteral("Setting up the parameter array"));
}

void TOdbcParamBinder::bindArray(const TDbParamArray &values, const std::vector<int> &markerParams)
{
    // Binds parameter sets by column: each TColumn holds one contiguous buffer and one indicator
    // vector per array parameter. markerParams maps each marker position to a parameter index, so
    // one parameter may feed several markers.
    reset();
    const int rows = values.rowCount();
    m_columns.reserve(static_cast<std::size_t>(values.paramCount()));
    for (int p = 0; p < values.paramCount(); ++p)
        m_columns.push_back(buildColumn(values, p));
    // Each row's status starts as unused. During execution the driver fills the statuses and the
    // processed count through pointers into this object.
    m_status.assign(static_cast<std::size_t>(rows), SQL_PARAM_UNUSED);
    m_processed = 0;
    // Marks the statement attributes so the next reset restores them.
    m_arrayBound = true;
    setStatementAttribute(SQL_ATTR_PARAM_BIND_TYPE, reinterpret_cast<SQLPOINTER>(static_cast<SQLULEN>(SQL_PARAM_BIND_BY_COLUMN)));
    // The set size is the array's row count.
    setStatementAttribute(SQL_ATTR_PARAMSET_SIZE, reinterpret_cast<SQLPOINTER>(static_cast<SQLULEN>(rows)));
    setStatementAttribute(SQL_ATTR_PARAM_STATUS_PTR, m_status.data());
    setStatementAttribute(SQL_ATTR_PARAMS_PROCESSED_PTR, &m_processed);
    for (std::size_t i = 0; i < markerParams.size(); ++i) {
        TColumn &column = m_columns[static_cast<std::size_t>(markerParams[i])];
        callBind(static_cast<SQLUSMALLINT>(i + 1), column.cType, column.sqlType, column.columnSize, column.digits,
                 column.data.data(), column.elementSize, column.indicators.data());
    }
}

void TOdbcParamBinder::bindArrayAsOneStatement(const TDbParamArray &values, const std::vector<int> &markerParams)
{
    // Binds for a statement made by TOdbcMultiRowInsert::expand: the parameter set size stays 1,
    // and each row's cells get their own markers.
    reset();
    m_columns.reserve(static_cast<std::size_t>(values.paramCount()));
    for (int p = 0; p < values.paramCount(); ++p)
        m_columns.push_back(buildColumn(values, p));
    const std::size_t markers = markerParams.size();
    for (int row = 0; row < values.rowCount(); ++row) {
        for (std::size_t i = 0; i < markers; ++i) {
            TColumn &column = m_columns[static_cast<std::size_t>(markerParams[i])];
            // The marker number is row × markers + i + 1. With two markers, row 1's first marker
            // is 3, and it points at that row's element and indicator in the column.
            callBind(static_cast<SQLUSMALLINT>(static_cast<std::size_t>(row) * markers + i + 1), column.cType,
                     column.sqlType, column.columnSize, column.digits,
                     column.data.data() + column.elementSize * static_cast<SQLLEN>(row), column.elementSize,
                     &column.indicators[static_cast<std::size_t>(row)]);
        }
    }
}

TOdbcParamBinder::TColumn TOdbcParamBinder::buildColumn(const TDbParamArray &values, int param) const
{
    const std::vector<TDbValue> &cells = values.column(param);
    const std::size_t rows = cells.size();
    TColumn column;
    // Every row starts as null, and fill overwrites the indicator only for non-null cells.
    column.indicators.assign(rows, SQL_NULL_DATA);

    // One C type per column: the cells' common kind, widened where needed.
    TDbValue::TKind kind = TDbValue::vkNull;
    // firstType is the column's declared type until the first non-null cell supplies its own.
    TFieldType firstType = values.columnType(param);
    bool anyFraction = false;
    for (const TDbValue &cell : cells) {
        if (cell.isNull())
            continue;
        if (kind == TDbValue::vkNull) {
            kind = cell.kind();
            firstType = cell.type();
        } else if (cell.kind() != kind) {
            const bool integers = (kind == TDbValue::vkInt32 || kind == TDbValue::vkInt64)
                && (cell.kind() == TDbValue::vkInt32 || cell.kind() == TDbValue::vkInt64);
            kind = integers ? TDbValue::vkInt64 : TDbValue::vkText;
        }
        // A single cell with a fraction gives the whole column nine digits.
        if (cell.kind() == TDbValue::vkTimestamp && cell.asTimestamp().fraction != 0)
            anyFraction = true;
        // Any timestamp with an offset turns the whole column to text.
        if (cell.kind() == TDbValue::vkTimestamp && cell.type() == ftTimeStampOffset)
            kind = TDbValue::vkText;
    }

    // Each row gets elementSize zeroed bytes. write stores the cell and returns its indicator,
    // which is the byte length for variable types and 0 otherwise.
    const auto fill = [&](SQLLEN elementSize, auto write) {
        column.elementSize = elementSize;
        column.data.assign(static_cast<std::size_t>(elementSize) * rows, 0);
        for (std::size_t row = 0; row < rows; ++row) {
            if (!cells[row].isNull())
                column.indicators[row] = write(cells[row], column.data.data() + elementSize * static_cast<SQLLEN>(row));
        }
    };

    switch (kind) {
    case TDbValue::vkNull:
        column.sqlType = TOdbcTypes::nullSqlType(firstType);
        column.cType = TOdbcTypes::nullCType(column.sqlType);
        column.columnSize = column.sqlType == SQL_TYPE_TIMESTAMP ? 19 : column.sqlType == SQL_NUMERIC ? 38 : 1;
        // An all-null column still gets a zeroed 16-byte element per row for the driver to point
        // at.
        column.elementSize = 16;
        column.data.assign(16 * rows, 0);
        break;
    case TDbValue::vkInt32:
        column.cType = SQL_C_SLONG;
        column.sqlType = SQL_INTEGER;
        column.columnSize = 10;
        fill(sizeof(SQLINTEGER), [](const TDbValue &v, char *out) {
            const SQLINTEGER n = v.asInt32();
            std::memcpy(out, &n, sizeof n);
            return SQLLEN(0);
        });
        break;
    case TDbValue::vkInt64:
        column.cType = SQL_C_SBIGINT;
        column.sqlType = SQL_BIGINT;
        column.columnSize = 19;
        fill(sizeof(SQLBIGINT), [](const TDbValue &v, char *out) {
            // In a widened column, 32-bit cells are converted to 64-bit.
            const SQLBIGINT n = v.kind() == TDbValue::vkInt32 ? v.asInt32() : v.asInt64();
            std::memcpy(out, &n, sizeof n);
            return SQLLEN(0);
        });
        break;
    case TDbValue::vkDouble:
        column.cType = SQL_C_DOUBLE;
        column.sqlType = SQL_DOUBLE;
        column.columnSize = 15;
        fill(sizeof(double), [](const TDbValue &v, char *out) {
            const double d = v.asDouble();
            std::memcpy(out, &d, sizeof d);
            return SQLLEN(0);
        });
        break;
    case TDbValue::vkBool:
        column.cType = SQL_C_BIT;
        column.sqlType = SQL_BIT;
        column.columnSize = 1;
        fill(1, [](const TDbValue &v, char *out) {
            *out = v.asBool() ? 1 : 0;
            return SQLLEN(0);
        });
        break;
    case TDbValue::vkTimestamp:
        // A column whose first typed cell is a date binds dates. Times and other timestamps go as
        // full timestamps.
        if (firstType == ftDate) {
            column.cType = SQL_C_TYPE_DATE;
            column.sqlType = SQL_TYPE_DATE;
            column.columnSize = 10;
            fill(sizeof(SQL_DATE_STRUCT), [](const TDbValue &v, char *out) {
                const SQL_DATE_STRUCT d = TOdbcTypes::toDateStruct(v.asTimestamp());
                std::memcpy(out, &d, sizeof d);
                return SQLLEN(0);
            });
        } else {
            column.cType = SQL_C_TYPE_TIMESTAMP;
            column.sqlType = SQL_TYPE_TIMESTAMP;
            column.digits = anyFraction ? 9 : 0;
            column.columnSize = timestampSize(column.digits);
            fill(sizeof(SQL_TIMESTAMP_STRUCT), [](const TDbValue &v, char *out) {
                const SQL_TIMESTAMP_STRUCT t = TOdbcTypes::toTimestampStruct(v.asTimestamp());
                std::memcpy(out, &t, sizeof t);
                return SQLLEN(0);
            });
        }
        break;
    case TDbValue::vkBytes: {
        // Each element is as wide as the longest value, and at least 1 byte. For example, cells of
        // 3 and 10 bytes give 10-byte elements with indicators 3 and 10.
        qsizetype longest = 1;
        for (const TDbValue &cell : cells)
            longest = cell.isNull() ? longest : std::max(longest, cell.asBytes().size());
        column.cType = SQL_C_BINARY;
        column.sqlType = binarySqlType(firstType, longest);
        column.columnSize = static_cast<SQLULEN>(longest);
        fill(static_cast<SQLLEN>(longest), [](const TDbValue &v, char *out) {
            std::memcpy(out, v.asBytes().constData(), static_cast<std::size_t>(v.asBytes().size()));
            return static_cast<SQLLEN>(v.asBytes().size());
        });
        break;
    }
    case TDbValue::vkText: {
        // A mixed text column converts every non-null cell with cellText and measures that text.
        const bool mixed = std::any_of(cells.begin(), cells.end(),
                                       [](const TDbValue &v) { return !v.isNull() && v.kind() != TDbValue::vkText; });
        qsizetype longest = 1;
        for (const TDbValue &cell : cells)
            longest = cell.isNull() ? longest : std::max(longest, mixed ? cellText(cell).size() : cell.asText().size());
        column.cType = SQL_C_WCHAR;
        column.sqlType = textSqlType(firstType, longest);
        column.columnSize = static_cast<SQLULEN>(longest);
        // Elements leave room for a terminating zero unit, so a longest text of 5 characters gives
        // 12-byte elements.
        fill(static_cast<SQLLEN>((longest + 1) * 2), [mixed](const TDbValue &v, char *out) {
            const QString text = mixed ? cellText(v) : v.asText();
            std::memcpy(out, text.utf16(), static_cast<std::size_t>(text.size()) * 2);
            return static_cast<SQLLEN>(text.size() * 2);
        });
        break;
    }
    }
    return column;
}

void TOdbcParamBinder::reset()
{
    const TOdbcApi &api = TOdbcApi::get();
    // Restores a single parameter set and drops the pointers into m_status and m_processed; the
    // return codes are ignored.
    if (m_arrayBound) {
        api.SQLSetStmtAttrW(m_statement, SQL_ATTR_PARAMSET_SIZE, reinterpret_cast<SQLPOINTER>(static_cast<SQLULEN>(1)), 0);
        api.SQLSetStmtAttrW(m_statement, SQL_ATTR_PARAM_STATUS_PTR, nullptr, 0);
        api.SQLSetStmtAttrW(m_statement, SQL_ATTR_PARAMS_PROCESSED_PTR, nullptr, 0);
        m_arrayBound = false;
    }
    // Parameters are unbound before the buffers are freed, so the driver keeps no pointer into
    // them.
    if (!m_singles.empty() || !m_columns.empty())
        api.SQLFreeStmt(m_statement, SQL_RESET_PARAMS);
    m_singles.clear();
    m_columns.clear();
}
