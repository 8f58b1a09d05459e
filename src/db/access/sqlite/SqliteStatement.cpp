/*
 * Wraps one prepared SQLite statement from preparing through execution to reading its rows.
 * prepare compiles exactly one statement, and execute or executeArray bind the parameters through
 * the binder. run takes the first step, so a row found there is held pending and handed out by the
 * first fetch without another step. Columns are described from their declared types, or, for
 * expressions, from the storage class of the first row. The typed getters read the current row by
 * the storage classes remembered when it was stepped, converting where the value allows and
 * throwing SQLITE_MISMATCH otherwise.
 */
#include "db/access/sqlite/SqliteStatement.h"

#include "db/access/DbException.h"
#include "db/access/sqlite/SqliteConnection.h"
#include "db/access/sqlite/SqliteDateTime.h"
#include "db/access/sqlite/SqliteDeclaredType.h"
#include "db/access/sqlite/SqliteError.h"
#include "db/access/sqlite/SqliteValueText.h"

#include <QLocale>
#include <cmath>
#include <optional>
#include <sqlite3.h>

namespace {

QString fromUtf16(const void *data, int bytes)
{
    // The size is in bytes, and a QString counts UTF-16 units of two bytes each.
    return QString::fromUtf16(static_cast<const char16_t *>(data), bytes / 2);
}

QString storageClassName(int storage)
{
    switch (storage) {
    case SQLITE_INTEGER: return QStringLiteral("integer");
    case SQLITE_FLOAT: return QStringLiteral("real");
    case SQLITE_BLOB: return QStringLiteral("blob");
    default: return QStringLiteral("text");
    }
}

// The field type of a result column that has no declared type (an
// expression): taken from the storage class of its first value.
TFieldType fieldTypeOfStorage(int storage, bool wideText)
{
    switch (storage) {
    case SQLITE_INTEGER: return ftLargeint;
    case SQLITE_FLOAT: return ftFloat;
    case SQLITE_BLOB: return ftBlob;
    // A first value that is NULL falls here like a text, so the column becomes a memo, wide when
    // the connection asks for wide text.
    default: return wideText ? ftWideMemo : ftMemo;
    }
}

std::optional<bool> booleanWord(const QString &text)
{
    // Words are compared trimmed and lower-cased, so " Yes " reads as true.
    const QString word = text.trimmed().toLower();
    if (word == QLatin1String("true") || word == QLatin1String("t") || word == QLatin1String("yes")
        || word == QLatin1String("y"))
        return true;
    if (word == QLatin1String("false") || word == QLatin1String("f") || word == QLatin1String("no")
        || word == QLatin1String("n"))
        return false;
    // Any other word is no boolean, and the caller goes on to fail the conversion.
    return std::nullopt;
}

// Whether what follows the first statement holds another one (anything
// but blanks and comments).
bool holdsAnotherStatement(sqlite3 *db, const void *tail, int tailBytes)
{
    if (tailBytes <= 0)
        return false;
    sqlite3_stmt *next = nullptr;
    // Only the first statement of the tail is compiled. A tail that fails to compile also counts,
    // so broken trailing text is refused rather than dropped, while a tail of only blanks or
    // comments compiles to a null statement and counts as nothing.
    const int rc = sqlite3_prepare16_v2(db, tail, tailBytes, &next, nullptr);
    sqlite3_finalize(next);
    return rc != SQLITE_OK || next != nullptr;
}

} // namespace

TSqliteStatement::TSqliteStatement(TSqliteConnection &connection) : m_connection(connection)
{
}

TSqliteStatement::~TSqliteStatement()
{
    sqlite3_finalize(m_stmt);
}

// ---- preparing -------------------------------------------------------------

void TSqliteStatement::prepare(const QString &sql)
{
    // Preparing again finalizes any statement held before, closing its cursor and dropping its
    // bound values.
    unprepare();
    sqlite3 *db = m_connection.handle();
    const void *tail = nullptr;
    const int bytes = static_cast<int>(sql.size() * 2);
    // The persistent flag tells SQLite the statement will be kept and run many times.
    const int rc = sqlite3_prepare16_v3(db, sql.utf16(), bytes, SQLITE_PREPARE_PERSISTENT, &m_stmt, &tail);
    if (rc != SQLITE_OK) {
        DbException error = TSqliteError::fromConnection(db, rc);
        sqlite3_finalize(m_stmt);
        m_stmt = nullptr;
        // A failed prepare is a statement the database does not accept.
        if (error.sqlState() == QLatin1String("HY000"))
            error = DbException(error.message(), QStringLiteral("42000"), error.nativeCode());
        throw error;
    }
    // An empty text, or one of only comments, compiles to no statement and reports no error.
    if (!m_stmt)
        throw DbException(QStringLiteral("The SQL text holds no statement."), QStringLiteral("42000"));
    // For "SELECT 1; SELECT 2" the text is 36 bytes and the tail starts 9 units (18 bytes) in,
    // leaving 18 bytes to test.
    const int tailBytes = bytes - static_cast<int>(static_cast<const char *>(tail)
                                                   - reinterpret_cast<const char *>(sql.utf16()));
    if (holdsAnotherStatement(db, tail, tailBytes)) {
        sqlite3_finalize(m_stmt);
        m_stmt = nullptr;
        throw DbException(QStringLiteral("SQLite runs one statement at a time; the text goes on after the first: ")
                              + fromUtf16(tail, tailBytes).trimmed(),
                          QStringLiteral("42000"));
    }
    m_sql = sql;
}

void TSqliteStatement::unprepare()
{
    closeCursor();
    // Finalizing a null statement does nothing, so unprepare may run on a statement that was never
    // prepared.
    sqlite3_finalize(m_stmt);
    m_stmt = nullptr;
    m_columns.clear();
    // The bound values go only after finalize, when SQLite no longer points into them.
    m_binder.reset(nullptr);
}

sqlite3_stmt *TSqliteStatement::requirePrepared() const
{
    if (!m_stmt)
        throw DbException(QStringLiteral("The statement is not prepared."), QStringLiteral("HY010"));
    m_connection.handle(); // fails when the connection was closed meanwhile
    return m_stmt;
}

// ---- executing ---------------------------------------------------------------

bool TSqliteStatement::execute(const std::vector<const TDbParam *> &markers)
{
    sqlite3_stmt *stmt = requirePrepared();
    closeCursor();
    m_connection.requireUsableTransaction();
    // SQLite's bindings are cleared before the binder drops its kept values, since SQLite could
    // still point into them.
    sqlite3_clear_bindings(stmt);
    m_binder.reset(stmt);
    const int expected = sqlite3_bind_parameter_count(stmt);
    // This is checked before any bind: a statement with 2 markers given 3 parameters throws 07002
    // and binds nothing.
    if (expected != static_cast<int>(markers.size()))
        throw DbException(QStringLiteral("The statement has %1 parameters, %2 were given.")
                              .arg(expected).arg(markers.size()),
                          QStringLiteral("07002"));
    for (int i = 0; i < expected; ++i)
        m_binder.bind(i + 1, *markers[static_cast<std::size_t>(i)]);
    return run();
}

void TSqliteStatement::executeArray(const TDbParamArray &values, const std::vector<int> &markerParams,
                                   TDbArrayResult &result)
{
    requirePrepared();
    const int rows = values.rowCount();
    // Every row starts as not written, so rows after one that ends the call by a throw keep that
    // status.
    result.status.assign(static_cast<std::size_t>(rows), TDbArrayResult::rsNotWritten);
    result.errors.assign(static_cast<std::size_t>(rows), QString());
    result.rowsAffected = 0;
    for (int row = 0; row < rows; ++row) {
        try {
            closeCursor();
            m_connection.requireUsableTransaction();
            sqlite3_clear_bindings(m_stmt);
            m_binder.reset(m_stmt);
            for (std::size_t i = 0; i < markerParams.size(); ++i)
                m_binder.bind(static_cast<int>(i + 1), values.value(row, markerParams[i]));
            run();
            // The cursor is closed at once, so a row whose statement returns rows is still counted
            // as written.
            closeCursor();
            result.status[static_cast<std::size_t>(row)] = TDbArrayResult::rsWritten;
            // A statement that returns rows reports -1, which adds nothing here.
            result.rowsAffected += std::max<qint64>(0, m_rowsAffected);
        } catch (const DbException &error) {
            // The rows before are gone with the transaction: no status may
            // claim them, so the whole call fails.
            if (error.sqlState().startsWith(QLatin1String("40")) || error.sqlState() == QLatin1String("25000"))
                throw;
            // Any other failure only marks this row, with its message, and the loop moves on to
            // the next row.
            result.status[static_cast<std::size_t>(row)] = TDbArrayResult::rsFailed;
            result.errors[static_cast<std::size_t>(row)] = error.messageWithCode();
        }
    }
}

bool TSqliteStatement::run()
{
    sqlite3 *db = m_connection.handle();
    // Whether a transaction was open before this run is kept for fail, which hands it to the
    // connection along with the error.
    m_transactionOpenBefore = m_connection.transactionOpen();
    const sqlite3_int64 changesBefore = sqlite3_total_changes64(db);
    const int rc = sqlite3_step(m_stmt);
    if (rc == SQLITE_ROW) {
        // The classes are read before describing, since describeColumns takes an expression
        // column's type from them.
        rememberStorageClasses();
        describeColumns();
        m_firstRowPending = true;
        m_done = false;
        m_rowsAffected = -1;
        return true;
    }
    if (rc != SQLITE_DONE)
        fail(rc, QString());
    m_done = true;
    // Resetting after the last step ends the statement's run at once.
    sqlite3_reset(m_stmt);
    if (sqlite3_column_count(m_stmt) > 0) {
        // A query that found no rows has no first value, so its expression columns are described
        // by the NULL class, as text.
        m_storage.assign(static_cast<std::size_t>(sqlite3_column_count(m_stmt)), SQLITE_NULL);
        describeColumns();
        m_rowsAffected = -1;
        return true;
    }
    // changes() keeps the count of the last INSERT, UPDATE or DELETE even
    // when this statement was something else (DDL): trust it only when this
    // statement changed rows.
    m_columns.clear();
    // After an UPDATE that changed 3 rows, a DROP TABLE leaves the total unchanged and so reports
    // 0, not 3.
    m_rowsAffected = sqlite3_total_changes64(db) != changesBefore ? sqlite3_changes64(db) : 0;
    return false;
}

void TSqliteStatement::fail(int rc, const QString &context)
{
    const DbException error = TSqliteError::fromConnection(sqlite3_db_handle(m_stmt), rc, context);
    m_firstRowPending = false;
    m_onRow = false;
    m_done = true;
    // The statement is reset and the cursor marked done before throwing, so fetch answers false
    // afterwards.
    sqlite3_reset(m_stmt);
    throw m_connection.noteFailure(error, m_transactionOpenBefore);
}

// ---- the cursor --------------------------------------------------------------

void TSqliteStatement::describeColumns()
{
    const int count = sqlite3_column_count(m_stmt);
    // Every column starts from a default description, and nullable keeps its default when the
    // table lookup below finds nothing.
    m_columns.assign(static_cast<std::size_t>(count), TDbColumn());
    sqlite3 *db = sqlite3_db_handle(m_stmt);
    for (int i = 0; i < count; ++i) {
        TDbColumn &column = m_columns[static_cast<std::size_t>(i)];
        column.name = QString::fromUtf16(static_cast<const char16_t *>(sqlite3_column_name16(m_stmt, i)));
        const char *declared = sqlite3_column_decltype(m_stmt, i);
        if (!declared) {
            const int storage = m_storage[static_cast<std::size_t>(i)];
            // An expression has no declared type: SELECT 1 + 1, with a first value of 2, becomes
            // ftLargeint named "integer".
            column.type = fieldTypeOfStorage(storage, m_connection.wideText());
            column.typeName = storageClassName(storage);
            continue;
        }
        const TSqliteDeclaredType type = TSqliteDeclaredType::parse(QString::fromUtf8(declared),
                                                                    m_connection.wideText());
        column.type = type.fieldType();
        column.typeName = type.baseName();
        if (type.isNumeric()) {
            // Negative lengths and scales become 0, and a numeric type's size and precision both
            // take its length.
            column.size = std::max(0, type.length());
            column.precision = std::max(0, type.length());
            column.scale = std::max(0, type.scale());
        } else if (type.isTextOrBinary()) {
            column.size = std::max(0, type.length());
        }
        int notNull = 0;
        int primaryKey = 0;
        const char *table = sqlite3_column_table_name(m_stmt, i);
        const char *origin = sqlite3_column_origin_name(m_stmt, i);
        // Only a column taken straight from a table has a table and an origin name to look up; for
        // any other column, nullable stays at its default.
        if (table && origin
            && sqlite3_table_column_metadata(db, sqlite3_column_database_name(m_stmt, i), table, origin, nullptr,
                                             nullptr, &notNull, &primaryKey, nullptr) == SQLITE_OK) {
            // An integer key column ("integer primary key", a rowid) never holds NULL.
            const bool integerKey = primaryKey && type.baseName() == QLatin1String("integer");
            column.nullable = notNull == 0 && !integerKey;
        }
    }
}

void TSqliteStatement::rememberStorageClasses()
{
    const int count = sqlite3_data_count(m_stmt);
    m_storage.resize(static_cast<std::size_t>(count));
    // Before any conversion: sqlite3_column_type is undefined after one.
    for (int i = 0; i < count; ++i)
        m_storage[static_cast<std::size_t>(i)] = sqlite3_column_type(m_stmt, i);
}

bool TSqliteStatement::fetch()
{
    // The row found by run is handed out once, without stepping again.
    if (m_firstRowPending) {
        m_firstRowPending = false;
        m_onRow = true;
        return true;
    }
    m_onRow = false;
    // After the last row, after closeCursor or after a failure, no further step is taken.
    if (m_done || !m_stmt)
        return false;
    const int rc = sqlite3_step(m_stmt);
    if (rc == SQLITE_ROW) {
        rememberStorageClasses();
        m_onRow = true;
        return true;
    }
    if (rc != SQLITE_DONE)
        fail(rc, QString());
    m_done = true;
    sqlite3_reset(m_stmt); // ends the read transaction of this cursor
    return false;
}

void TSqliteStatement::closeCursor()
{
    // Marking the cursor done makes fetch answer false until the next run.
    m_firstRowPending = false;
    m_onRow = false;
    m_done = true;
    if (m_stmt)
        sqlite3_reset(m_stmt);
}

const TDbColumn &TSqliteStatement::column(int index) const
{
    if (index < 0 || index >= columnCount())
        throw DbException(QStringLiteral("Column %1 does not exist (%2 columns).").arg(index).arg(columnCount()),
                          QStringLiteral("07009"));
    return m_columns[static_cast<std::size_t>(index)];
}

int TSqliteStatement::storageClass(int column) const
{
    // Every getter passes through here, so reading without a current row throws 24000.
    if (!m_onRow)
        throw DbException(QStringLiteral("There is no current row."), QStringLiteral("24000"));
    if (column < 0 || column >= static_cast<int>(m_storage.size()))
        throw DbException(QStringLiteral("Column %1 does not exist (%2 columns).").arg(column).arg(m_storage.size()),
                          QStringLiteral("07009"));
    return m_storage[static_cast<std::size_t>(column)];
}

void TSqliteStatement::failConversion(int column, const char *wanted)
{
    // The message quotes the value's text and the column's name, such as Value "abc" of column x
    // is not a number.
    throw TSqliteError::fromCode(SQLITE_MISMATCH,
                                 QStringLiteral("Value \"%1\" of column %2 is not %3.")
                                     .arg(text(column), m_columns[static_cast<std::size_t>(column)].name,
                                          QLatin1String(wanted)));
}

bool TSqliteStatement::isNull(int column)
{
    return storageClass(column) == SQLITE_NULL;
}

QString TSqliteStatement::text(int column)
{
    switch (storageClass(column)) {
    case SQLITE_NULL:
        return QString();
    case SQLITE_FLOAT:
        // SQLite prints 15 digits, which changes doubles that need 16 or 17:
        // the shortest text that reads back as the same double loses nothing.
        return TSqliteValueText::fromDouble(sqlite3_column_double(m_stmt, column));
    case SQLITE_INTEGER:
        return QString::number(sqlite3_column_int64(m_stmt, column));
    default: {
        // The database keeps UTF-8: decoding it here is one copy, where
        // asking SQLite for UTF-16 would be two.
        const char *data = reinterpret_cast<const char *>(sqlite3_column_text(m_stmt, column));
        return TSqliteValueText::fromUtf8(data, sqlite3_column_bytes(m_stmt, column));
    }
    }
}

qint64 TSqliteStatement::int64(int column)
{
    switch (storageClass(column)) {
    case SQLITE_NULL:
        // NULL reads as 0, as it does in float64.
        return 0;
    case SQLITE_INTEGER:
        return sqlite3_column_int64(m_stmt, column);
    case SQLITE_FLOAT: {
        const double value = sqlite3_column_double(m_stmt, column);
        // The bound 9.2e18 lies below the largest qint64, so the cast can not overflow: 3.0 gives
        // 3, while 3.5 or 1e19 throws.
        if (std::trunc(value) != value || std::fabs(value) >= 9.2e18)
            failConversion(column, "an integer");
        return static_cast<qint64>(value);
    }
    case SQLITE_TEXT: {
        const QString value = text(column).trimmed();
        bool ok = false;
        // Text is tried first as a whole number, then as a whole-valued double, so " 42 " gives 42
        // and "4.0" gives 4.
        const qint64 whole = value.toLongLong(&ok);
        if (ok)
            return whole;
        const double number = value.toDouble(&ok);
        if (ok && std::trunc(number) == number && std::fabs(number) < 9.2e18)
            return static_cast<qint64>(number);
        // Boolean columns often hold words rather than 1 and 0.
        if (m_columns[static_cast<std::size_t>(column)].type == ftBoolean)
            if (const std::optional<bool> flag = booleanWord(value))
                return *flag ? 1 : 0;
        // This is reached by text that is neither a whole number nor, in a boolean column, a word
        // such as "yes" (1) or "n" (0).
        failConversion(column, "an integer");
    }
    default:
        failConversion(column, "an integer");
    }
}

double TSqliteStatement::float64(int column)
{
    switch (storageClass(column)) {
    case SQLITE_NULL:
        return 0;
    case SQLITE_INTEGER:
    case SQLITE_FLOAT:
        return sqlite3_column_double(m_stmt, column);
    case SQLITE_TEXT: {
        bool ok = false;
        // The text must parse whole after trimming, so " 2.5 " gives 2.5 and "2.5kg" throws.
        const double value = text(column).trimmed().toDouble(&ok);
        if (!ok)
            failConversion(column, "a number");
        return value;
    }
    default:
        failConversion(column, "a number");
    }
}

TDbTimestamp TSqliteStatement::timestamp(int column)
{
    switch (storageClass(column)) {
    case SQLITE_NULL:
        return TDbTimestamp();
    case SQLITE_INTEGER:
        // An integer counts Unix seconds and a real counts a Julian day, the two numeric forms
        // SQLite's date functions accept.
        return TSqliteDateTime::fromUnixSeconds(sqlite3_column_int64(m_stmt, column));
    case SQLITE_FLOAT:
        return TSqliteDateTime::fromJulianDay(sqlite3_column_double(m_stmt, column));
    case SQLITE_TEXT: {
        // Text is parsed straight from SQLite's UTF-8 bytes, without building a QString first.
        const char *data = reinterpret_cast<const char *>(sqlite3_column_text(m_stmt, column));
        if (const std::optional<TDbTimestamp> value =
                TSqliteDateTime::parseUtf8(data, sqlite3_column_bytes(m_stmt, column)))
            return *value;
        failConversion(column, "a date-time");
    }
    default:
        failConversion(column, "a date-time");
    }
}

QString TSqliteStatement::dateTimeTextAsHeld(int column, TFieldType type)
{
    // Only a held text can be handed back unchanged; any other class gives a null string.
    if (storageClass(column) != SQLITE_TEXT)
        return QString();
    const char *data = reinterpret_cast<const char *>(sqlite3_column_text(m_stmt, column));
    const qsizetype size = sqlite3_column_bytes(m_stmt, column);
    // Text that does not fit the form of the requested type also gives a null string.
    if (!TSqliteDateTime::isTextOfType(data, size, type))
        return QString();
    return QString::fromLatin1(data, size);
}

QByteArray TSqliteStatement::bytes(int column)
{
    // NULL gives a null array, and any other class is read as bytes.
    if (storageClass(column) == SQLITE_NULL)
        return QByteArray();
    // For a number, SQLite converts the value to its text form first; the remembered class is
    // unaffected, having been read before.
    const void *data = sqlite3_column_blob(m_stmt, column);
    return QByteArray(static_cast<const char *>(data), sqlite3_column_bytes(m_stmt, column));
}
