/*
 * Binds each parameter of an execute to the prepared statement. Nulls, integers, doubles and
 * booleans are bound by value; texts and byte arrays are bound by pointer with SQLITE_STATIC, and
 * streams are read whole first. reset takes the statement and drops the copies kept for the
 * previous execute, and bind then dispatches on the value's kind. Every pointer handed to SQLite
 * points into a value kept in m_texts, m_bytes or a marker's buffer, so it stays valid until the
 * next reset. check turns any failed bind into an exception naming the marker.
 */
#include "db/access/sqlite/SqliteParamBinder.h"

#include "db/access/sqlite/SqliteDateTime.h"
#include "db/access/sqlite/SqliteError.h"
#include "db/access/sqlite/SqliteValueText.h"

#include <QIODevice>
#include <QStringEncoder>
#include <sqlite3.h>

namespace {

// A null data pointer would bind NULL: empty values must stay empty values.
const char16_t EmptyText[] = u"";
const char EmptyUtf8[] = "";

} // namespace

void TSqliteParamBinder::reset(sqlite3_stmt *stmt)
{
    m_stmt = stmt;
    // Clearing releases the kept copies, so SQLite must already have let go of them; the marker
    // buffers are kept for reuse.
    m_texts.clear();
    m_bytes.clear();
}

void TSqliteParamBinder::check(int rc, int marker) const
{
    if (rc != SQLITE_OK)
        throw TSqliteError::fromConnection(sqlite3_db_handle(m_stmt), rc,
                                           QStringLiteral("Can not bind parameter %1.").arg(marker));
}

void TSqliteParamBinder::bind(int marker, const TDbParam &param)
{
    if (param.hasStream())
        bindStream(marker, param);
    else
        bind(marker, param.value());
}

void TSqliteParamBinder::bind(int marker, const TDbValue &value)
{
    switch (value.kind()) {
    case TDbValue::vkNull:
        check(sqlite3_bind_null(m_stmt, marker), marker);
        break;
    case TDbValue::vkText:
        bindText(marker, value.asText());
        break;
    case TDbValue::vkInt32:
        check(sqlite3_bind_int(m_stmt, marker, value.asInt32()), marker);
        break;
    case TDbValue::vkInt64:
        check(sqlite3_bind_int64(m_stmt, marker, value.asInt64()), marker);
        break;
    case TDbValue::vkDouble:
        check(sqlite3_bind_double(m_stmt, marker, value.asDouble()), marker);
        break;
    case TDbValue::vkBool:
        // A boolean is stored as integer 1 or 0, since SQLite has no boolean storage class.
        check(sqlite3_bind_int(m_stmt, marker, value.asBool() ? 1 : 0), marker);
        break;
    case TDbValue::vkTimestamp:
        // A timestamp is bound as UTF-8 text, in the form its field type selects.
        bindUtf8(marker, TSqliteDateTime::format(value.asTimestamp(), value.type()));
        break;
    case TDbValue::vkBytes:
        bindBytes(marker, value.asBytes());
        break;
    }
}

void TSqliteParamBinder::bindText(int marker, const QString &text)
{
    // SQLite keeps texts as UTF-8: handed over as UTF-8 a text is stored as
    // it is, where UTF-16 would be translated inside SQLite at several times
    // the cost. A text with a half of a surrogate pair standing alone keeps
    // the UTF-16 way, so that it is stored as before.
    if (bindEncoded(marker, text))
        return;
    const void *data = text.isEmpty() ? static_cast<const void *>(EmptyText) : text.constData();
    // The kept copy shares the text's buffer, so data stays valid for SQLITE_STATIC; the length is
    // in bytes, two per UTF-16 unit.
    m_texts.push_back(text);
    check(sqlite3_bind_text16(m_stmt, marker, data, static_cast<int>(text.size() * 2), SQLITE_STATIC), marker);
}

void TSqliteParamBinder::bindUtf8(int marker, const QByteArray &text)
{
    const char *data = text.isEmpty() ? EmptyUtf8 : text.constData();
    m_bytes.push_back(text);
    check(sqlite3_bind_text64(m_stmt, marker, data, static_cast<sqlite3_uint64>(text.size()), SQLITE_STATIC,
                              SQLITE_UTF8),
          marker);
}

bool TSqliteParamBinder::bindEncoded(int marker, const QString &text)
{
    // Markers start at 1, so index 0 is never used; marker 3 grows the list to 4 buffers.
    if (m_markerBuffers.size() <= std::size_t(marker))
        m_markerBuffers.resize(std::size_t(marker) + 1);
    std::vector<char> &buffer = m_markerBuffers[std::size_t(marker)];
    // Stateless: a half pair at the end is an error too, not kept for more text.
    QStringEncoder utf8(QStringEncoder::Utf8, QStringConverter::Flag::Stateless);
    // requiredSpace gives the most bytes the text's length can need, so appendToBuffer stays
    // inside the buffer.
    const auto space = static_cast<std::size_t>(utf8.requiredSpace(text.size()));
    if (buffer.size() < space)
        buffer.resize(space);
    const char *end = utf8.appendToBuffer(buffer.data(), text);
    if (utf8.hasError())
        return false;
    // For "héllo" (5 units), end lies 6 bytes past the start, because é takes two bytes.
    const auto size = static_cast<sqlite3_uint64>(end - buffer.data());
    const char *data = size == 0 ? EmptyUtf8 : buffer.data();
    check(sqlite3_bind_text64(m_stmt, marker, data, size, SQLITE_STATIC, SQLITE_UTF8), marker);
    return true;
}

void TSqliteParamBinder::bindBytes(int marker, const QByteArray &bytes)
{
    if (bytes.isEmpty()) {
        // An empty array binds a zero-length blob, not NULL.
        check(sqlite3_bind_zeroblob(m_stmt, marker, 0), marker);
        return;
    }
    m_bytes.push_back(bytes);
    check(sqlite3_bind_blob64(m_stmt, marker, bytes.constData(), static_cast<sqlite3_uint64>(bytes.size()),
                              SQLITE_STATIC),
          marker);
}

void TSqliteParamBinder::bindStream(int marker, const TDbParam &param)
{
    QIODevice *stream = param.stream();
    if (!stream->isOpen() || !stream->isReadable())
        throw DbException(QStringLiteral("The stream of parameter %1 can not be read.").arg(marker),
                          QStringLiteral("HY000"));
    // A sequential device can not seek, so it is read from wherever it stands.
    if (!stream->isSequential())
        stream->seek(param.streamStart());
    const QByteArray data = stream->readAll();
    switch (param.dataType()) {
    case ftWideMemo:
    case ftOraClob:
        // These types carry UTF-16 bytes, two bytes to a unit.
        bindText(marker, QString::fromUtf16(reinterpret_cast<const char16_t *>(data.constData()), data.size() / 2));
        break;
    case ftMemo:
    case ftFmtMemo:
        // UTF-8 bytes are bound as text unchanged.
        bindUtf8(marker, data);
        break;
    default:
        // Any other type binds the bytes as a blob.
        bindBytes(marker, data);
        break;
    }
}
