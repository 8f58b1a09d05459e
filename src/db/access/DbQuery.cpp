/*
 * Runs one SQL statement through a driver statement of its connection, created on first need, and
 * reads its result row by row. setSql parses the text into native SQL and a map from markers to
 * parameters; prepare, execute and fetchNext then work on that statement, while close, unprepare
 * and releaseStatement undo those steps. The flags m_prepared, m_active and m_eof carry the state
 * between calls, and each DbException caught from the driver passes through rethrow, which resets
 * them and reports the failure to the connection. Column types are read once per result, so the
 * value accessors choose a conversion without asking the driver.
 */
#include "db/access/DbQuery.h"

#include "db/access/DbArrayExecutor.h"
#include "db/access/DbConnection.h"
#include "db/access/DbDriverStatement.h"
#include "db/access/DbException.h"
#include "db/access/DbLargeValue.h"
#include "db/access/SqlParamParser.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

namespace {

// How text() renders the values of a column type.
enum class TTextForm {
    DriverText,     // the driver's own text, empty for NULL
    OtherText,      // the driver's text of a value that is not NULL
    Hex,            // fixed-size binary: upper-case hex
    OneCharPerByte, // blobs: each byte one character
    Boolean,        // "True" or "False"
    DateTime        // the date-time text of the type
};

// Integer, float, decimal and character types are tested first because IsIntegerFieldType covers
// several types; a type named nowhere, such as ftCurrency, falls to OtherText.
TTextForm TextFormOf(TFieldType type)
{
    if (type == ftUnknown || type == ftString || type == ftWideString || type == ftMemo || type == ftWideMemo
        || type == ftFixedChar || type == ftFixedWideChar || IsIntegerFieldType(type) || type == ftFloat
        || type == ftBCD || type == ftFMTBcd)
        return TTextForm::DriverText;
    switch (type) {
    case ftBytes:
    case ftVarBytes:
        return TTextForm::Hex;
    case ftBlob:
    case ftGraphic:
    case ftOraBlob:
    case ftTypedBinary:
        return TTextForm::OneCharPerByte;
    case ftBoolean:
        return TTextForm::Boolean;
    case ftDate:
    case ftTime:
    case ftDateTime:
    case ftTimeStamp:
    case ftOraTimeStamp:
    case ftTimeStampOffset:
        return TTextForm::DateTime;
    default:
        return TTextForm::OtherText;
    }
}

bool isFloatType(TFieldType type)
{
    return type == ftFloat || type == ftCurrency || type == ftExtended || type == ftSingle;
}

bool isDecimalType(TFieldType type)
{
    return type == ftBCD || type == ftFMTBcd;
}

// E.g. value "abc" of column qty wanted as "an integer" gives: Value "abc" of field qty is not an
// integer.
QString fieldError(const TDbColumn &column, const QString &value, const char *wanted)
{
    return QStringLiteral("Value \"%1\" of field %2 is not %3").arg(value, column.name, QLatin1String(wanted));
}

} // namespace

TDbQuery::TDbQuery(TDbConnection *connection)
{
    setConnection(connection);
}

TDbQuery::~TDbQuery()
{
    // Detaching through setConnection tells the connection before the query goes away.
    setConnection(nullptr);
}

void TDbQuery::setConnection(TDbConnection *connection)
{
    if (connection == m_connection)
        return;
    // The statement was created from the old connection's driver connection, so it is dropped
    // before switching; the next statement() makes one on the new connection.
    releaseStatement();
    if (m_connection)
        m_connection->detach(this);
    m_connection = connection;
    if (m_connection)
        m_connection->attach(this);
}

void TDbQuery::setSql(const QString &sql)
{
    close();
    unprepare();
    m_sql = sql;
    m_markers.clear();
    m_arrayFailures.reset();
    // With the check on, the parser supplies the native SQL, one name per marker (empty for a
    // plain "?") and the parameter names; with it off, the text goes to the driver unchanged and
    // there are no parameters.
    if (m_paramCheck) {
        TSqlParamParser::TResult parsed = TSqlParamParser::parse(sql);
        m_nativeSql = parsed.sql;
        m_markerNames = parsed.markerNames;
        m_params.reset(parsed.paramNames);
    } else {
        m_nativeSql = sql;
        m_markerNames.clear();
        m_params.reset({});
    }
    // Marker i binds parameter m_markerIndexes[i]; plain "?" markers take
    // the unnamed parameters in order.
    m_markerIndexes.clear();
    // E.g. markers "", "id", "" with parameters "", "id", "" give indexes 0, 1, 2: for the second
    // plain marker unnamedSeen is 1, so the first unnamed parameter is passed over.
    int unnamedSeen = 0;
    for (const QString &name : std::as_const(m_markerNames)) {
        if (!name.isEmpty()) {
            m_markerIndexes.push_back(m_params.indexOf(name));
            continue;
        }
        int unnamed = 0;
        for (int i = 0; i < m_params.count(); ++i) {
            if (m_params[i].name().isEmpty() && unnamed++ == unnamedSeen) {
                m_markerIndexes.push_back(i);
                break;
            }
        }
        ++unnamedSeen;
    }
}

void TDbQuery::setParamCheck(bool value)
{
    if (value == m_paramCheck)
        return;
    m_paramCheck = value;
    setSql(m_sql);
}

void TDbQuery::setFetchSize(int rows)
{
    // The size reaches the driver at the next execute.
    if (rows < 1)
        throw AppException(QStringLiteral("Fetch size must be at least 1 row, not %1").arg(rows));
    m_fetchSize = rows;
}

TDbDriverStatement &TDbQuery::statement()
{
    if (!m_connection)
        throw AppException(QStringLiteral("Query has no connection"));
    // Kept across executes; a failure to create it still goes through rethrow so the connection
    // notes it.
    if (!m_statement) {
        try {
            m_statement = m_connection->driverConnection().createStatement();
        } catch (const DbException &error) {
            rethrow(error);
        }
    }
    return *m_statement;
}

void TDbQuery::prepare()
{
    if (m_prepared)
        return;
    // The check looks at the text as set, while the driver is given m_nativeSql, the parser's form
    // of it.
    if (m_sql.trimmed().isEmpty())
        throw AppException(QStringLiteral("Query has no SQL text"));
    TDbDriverStatement &driverStatement = statement();
    try {
        driverStatement.prepare(m_nativeSql);
    } catch (const DbException &error) {
        rethrow(error);
    }
    m_prepared = true;
}

void TDbQuery::ensurePrepared()
{
    prepare();
}

void TDbQuery::unprepare()
{
    // Closing first leaves no open cursor on the statement being unprepared.
    close();
    if (!m_prepared)
        return;
    m_prepared = false;
    if (!m_statement)
        return;
    try {
        m_statement->unprepare();
    } catch (const DbException &) {
        // Nothing to release on a statement the server already dropped.
        m_statement.reset();
    }
}

const std::vector<const TDbParam *> &TDbQuery::markerParams()
{
    // Built once per statement text: the parameters do not move until setSql.
    if (m_markers.size() != m_markerIndexes.size()) {
        // setSql clears m_markers, so the first call after a new text rebuilds the list.
        m_markers.clear();
        for (int index : m_markerIndexes)
            m_markers.push_back(&m_params[index]);
    }
    return m_markers;
}

bool TDbQuery::execute()
{
    // The same driver statement serves the new result, so an open cursor is closed first.
    close();
    ensurePrepared();
    TDbDriverStatement &driverStatement = *m_statement;
    bool hasRows = false;
    try {
        // Passed on every execute, so a size changed after prepare still applies.
        driverStatement.setFetchSize(m_fetchSize);
        hasRows = driverStatement.execute(markerParams());
        // A result set carries no row count, so a query leaves rowsAffected() at -1.
        m_rowsAffected = hasRows ? -1 : driverStatement.rowsAffected();
    } catch (const DbException &error) {
        rethrow(error);
    }
    if (!hasRows)
        return false;
    m_active = true;
    m_rowNumber = 0;
    // Refilled for each result, since the columns can differ from one execute to the next.
    m_types.clear();
    const int columns = driverStatement.columnCount();
    m_types.reserve(static_cast<std::size_t>(columns));
    for (int i = 0; i < columns; ++i)
        m_types.push_back(driverStatement.column(i).type);
    // Moves onto the first row, so right after execute() eof() tells whether the result is empty,
    // and rowNumber() is 1 on a row.
    fetchNext();
    return true;
}

void TDbQuery::open()
{
    // A statement without rows has already run when this throws, and its rowsAffected() is set.
    if (!execute())
        throw AppException(QStringLiteral("The statement returned no result set: ") + m_sql);
}

void TDbQuery::close()
{
    if (!m_active)
        return;
    m_active = false;
    m_eof = true;
    m_rowNumber = 0;
    if (!m_statement)
        return;
    try {
        // A failure to close the cursor is only reported to the connection, not thrown, so setSql,
        // unprepare and execute can close without raising.
        m_statement->closeCursor();
    } catch (const DbException &error) {
        if (m_connection)
            m_connection->noteFailure(error);
    }
}

void TDbQuery::next()
{
    if (!m_active)
        throw AppException(QStringLiteral("Query is not active"));
    // At eof nothing happens, so stepping past the end leaves rowNumber() on the last row.
    if (!m_eof)
        fetchNext();
}

void TDbQuery::fetchNext()
{
    try {
        if (m_statement->fetch()) {
            m_eof = false;
            ++m_rowNumber;
        } else {
            m_eof = true;
        }
    } catch (const DbException &error) {
        rethrow(error);
    }
}

void TDbQuery::rethrow(const DbException &error)
{
    // Any driver failure ends the cursor. A lost connection also drops the statement, so the next
    // statement() creates a fresh one; other failures keep it prepared for reuse.
    m_active = false;
    m_eof = true;
    if (error.isConnectionLost()) {
        m_prepared = false;
        m_statement.reset();
    }
    if (m_connection)
        m_connection->noteFailure(error);
    throw error;
}

void TDbQuery::releaseStatement()
{
    // Unlike unprepare(), nothing is sent to the driver: the statement object is simply destroyed.
    m_active = false;
    m_eof = true;
    m_prepared = false;
    m_statement.reset();
}

int TDbQuery::fieldCount() const
{
    // 0 without an open result, so fieldIndex() answers -1, fieldNames() is empty and field()
    // throws.
    return m_active && m_statement ? m_statement->columnCount() : 0;
}

const TDbColumn &TDbQuery::field(int index) const
{
    if (index < 0 || index >= fieldCount())
        throw AppException(QStringLiteral("Field index %1 out of range (%2 fields)").arg(index).arg(fieldCount()));
    return m_statement->column(index);
}

int TDbQuery::fieldIndex(const QString &name) const
{
    const int count = fieldCount();
    for (int i = 0; i < count; ++i) {
        if (m_statement->column(i).name.compare(name, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

QStringList TDbQuery::fieldNames() const
{
    QStringList names;
    const int count = fieldCount();
    for (int i = 0; i < count; ++i)
        names << m_statement->column(i).name;
    return names;
}

void TDbQuery::requireRow(int index) const
{
    // The cast turns a negative index into a very large size_t, so -1 against 3 fields fails the
    // same range test; with no current row, that error is reported instead.
    if (m_eof || static_cast<std::size_t>(index) >= m_types.size()) [[unlikely]] {
        if (!m_active || m_eof)
            throw AppException(QStringLiteral("Query has no current row"));
        throw AppException(QStringLiteral("Field index %1 out of range (%2 fields)").arg(index).arg(m_types.size()));
    }
}

TFieldType TDbQuery::typeOf(int index) const
{
    // Unchecked: every caller runs requireRow first, directly or through isNull.
    return m_types[static_cast<std::size_t>(index)];
}

bool TDbQuery::isNull(int index) const
{
    requireRow(index);
    return m_statement->isNull(index);
}

QString TDbQuery::text(int index) const
{
    requireRow(index);
    const TFieldType type = typeOf(index);
    const TTextForm form = TextFormOf(type);
    // Drivers answer an empty text for NULL: only the texts rendered here
    // need the extra question.
    if (form == TTextForm::DriverText)
        return m_statement->text(index);
    if (m_statement->isNull(index))
        return QString();
    switch (form) {
    case TTextForm::Hex:
        // E.g. bytes 0x0A 0xFF give "0AFF".
        return QString::fromLatin1(m_statement->bytes(index).toHex().toUpper());
    case TTextForm::OneCharPerByte:
        // One character per byte: the text maps back to the same bytes.
        return QString::fromLatin1(m_statement->bytes(index));
    case TTextForm::Boolean:
        return BooleanText(index);
    case TTextForm::DateTime:
        return DateTimeText(index, type);
    case TTextForm::DriverText:
    case TTextForm::OtherText:
        break;
    }
    return m_statement->text(index);
}

std::shared_ptr<const TDbLargeValue> TDbQuery::largeValue(int index) const
{
    // When the statement keeps no large values, null is answered before the row is checked.
    if (m_statement && !m_statement->keepsLargeValues())
        return nullptr;
    requireRow(index);
    std::shared_ptr<const TDbLargeValue> value = m_statement->largeValue(index);
    if (!value)
        return nullptr;
    // Only where text() is the value's own text: the characters of a text,
    // the bytes of a blob one character each.
    switch (TextFormOf(typeOf(index))) {
    case TTextForm::OneCharPerByte:
        return value->kind() == TDbLargeValue::lvBytes ? value : nullptr;
    case TTextForm::DriverText:
    case TTextForm::OtherText:
        return value->kind() == TDbLargeValue::lvText ? value : nullptr;
    case TTextForm::Hex:
    case TTextForm::Boolean:
    case TTextForm::DateTime:
        break;
    }
    return nullptr;
}

QString TDbQuery::BooleanText(int index) const
{
    try {
        // Read as an integer: 0 gives False, any other number True.
        return m_statement->int64(index) != 0 ? QStringLiteral("True") : QStringLiteral("False");
    } catch (const DbException &) {
        // As for dates: a value that is neither a number nor a truth word
        // ("", "maybe") is handed on as it is stored.
        return m_statement->text(index);
    }
}

QString TDbQuery::DateTimeText(int index, TFieldType type) const
{
    // Only a null QString means no held text; an empty one is still answered as it is.
    const QString held = m_statement->dateTimeTextAsHeld(index, type);
    if (!held.isNull())
        return held;
    TDbTimestamp value;
    try {
        value = m_statement->timestamp(index);
    } catch (const DbException &) {
        // A database that types by value (SQLite) keeps any text in a date
        // column; as text it is handed on as it is, for the reader's user to
        // convert or reject, instead of failing the whole read.
        return m_statement->text(index);
    }
    // ftTimeStamp and ftOraTimeStamp take the default branch and come out as timestamp text.
    switch (type) {
    case ftDate:
        return value.dateText();
    case ftTime:
        return value.timeText();
    case ftDateTime:
        return value.dateTimeText();
    case ftTimeStampOffset:
        return value.timestampOffsetText();
    default:
        return value.timestampText();
    }
}

qint64 TDbQuery::toInt64(int index) const
{
    // NULL reads as 0; isNull() tells it from a stored zero.
    if (isNull(index))
        return 0;
    const TFieldType type = typeOf(index);
    if (IsIntegerFieldType(type) || type == ftBoolean)
        return m_statement->int64(index);
    // Other types go by their text: "42" converts directly, "42.0" or "1e3" through double when
    // there is no fraction, with the 9.2e18 bound keeping the cast inside qint64; "4.5" throws.
    const QString value = m_statement->text(index).trimmed();
    bool ok = false;
    const qint64 whole = value.toLongLong(&ok);
    if (ok)
        return whole;
    const double number = value.toDouble(&ok);
    if (ok && std::trunc(number) == number && std::fabs(number) < 9.2e18)
        return static_cast<qint64>(number);
    throw AppException(fieldError(m_statement->column(index), value, "an integer"));
}

qint32 TDbQuery::toInt32(int index) const
{
    const qint64 value = toInt64(index);
    // E.g. 3000000000 passes toInt64 but throws here.
    if (value < std::numeric_limits<qint32>::min() || value > std::numeric_limits<qint32>::max())
        throw AppException(fieldError(m_statement->column(index), QString::number(value), "a 32-bit integer"));
    return static_cast<qint32>(value);
}

double TDbQuery::toDouble(int index) const
{
    if (isNull(index))
        return 0;
    const TFieldType type = typeOf(index);
    // Float and integer types are read natively; text parsing is left for decimals and the rest.
    if (isFloatType(type))
        return m_statement->float64(index);
    if (IsIntegerFieldType(type) || type == ftBoolean)
        return static_cast<double>(m_statement->int64(index));
    const QString value = m_statement->text(index).trimmed();
    bool ok = false;
    const double number = value.toDouble(&ok);
    if (!ok)
        throw AppException(fieldError(m_statement->column(index), value, "a number"));
    return number;
}

bool TDbQuery::toBool(int index) const
{
    if (isNull(index))
        return false;
    const TFieldType type = typeOf(index);
    if (type == ftBoolean || IsIntegerFieldType(type))
        return m_statement->int64(index) != 0;
    // Case and outer blanks are ignored, so " Yes " is true; a number decides by non-zero ("0.0"
    // false, "2" true); anything else, such as "maybe", throws.
    const QString value = m_statement->text(index).trimmed().toLower();
    if (value == QLatin1String("true") || value == QLatin1String("t") || value == QLatin1String("y")
        || value == QLatin1String("yes"))
        return true;
    if (value == QLatin1String("false") || value == QLatin1String("f") || value == QLatin1String("n")
        || value == QLatin1String("no"))
        return false;
    bool ok = false;
    const double number = value.toDouble(&ok);
    if (ok)
        return number != 0;
    throw AppException(fieldError(m_statement->column(index), value, "a boolean"));
}

TDbTimestamp TDbQuery::toTimestamp(int index) const
{
    if (isNull(index))
        return TDbTimestamp();
    // Text falls back to ISO forms: a date-time first, then a date alone.
    if (IsDateTimeFieldType(typeOf(index)))
        return m_statement->timestamp(index);
    const QString value = m_statement->text(index).trimmed();
    const QDateTime parsed = QDateTime::fromString(value, Qt::ISODateWithMs);
    if (parsed.isValid())
        return TDbTimestamp::fromDateTime(parsed);
    const QDate date = QDate::fromString(value, Qt::ISODate);
    if (date.isValid())
        return TDbTimestamp::fromDate(date);
    throw AppException(fieldError(m_statement->column(index), value, "a date-time"));
}

QByteArray TDbQuery::toBytes(int index) const
{
    if (isNull(index))
        return QByteArray();
    // Non-binary columns give their text as UTF-8.
    if (IsBinaryFieldType(typeOf(index)))
        return m_statement->bytes(index);
    return m_statement->text(index).toUtf8();
}

QVariant TDbQuery::value(int index) const
{
    if (isNull(index))
        return QVariant();
    const TFieldType type = typeOf(index);
    // For a boolean column toBool reads an integer and answers true for any non-zero value.
    if (type == ftBoolean)
        return toBool(index);
    if (IsIntegerFieldType(type))
        return m_statement->int64(index);
    if (isFloatType(type))
        return m_statement->float64(index);
    if (isDecimalType(type))
        return m_statement->text(index); // exact: a double would round
    // Date and time columns give QDate and QTime; the other date-time types a QDateTime.
    if (type == ftDate)
        return m_statement->timestamp(index).date();
    if (type == ftTime)
        return m_statement->timestamp(index).time();
    if (IsDateTimeFieldType(type))
        return m_statement->timestamp(index).toDateTime();
    if (IsBinaryFieldType(type))
        return m_statement->bytes(index);
    return m_statement->text(index);
}

TDbArrayResult TDbQuery::executeArray(const TDbParamArray &values)
{
    // Array columns bind to parameters by position, so the counts must match; the check runs
    // before any cursor is closed.
    if (values.paramCount() != m_params.count())
        throw AppException(QStringLiteral("The parameter array has %1 parameters, the statement %2")
                               .arg(values.paramCount()).arg(m_params.count()));
    close();
    ensurePrepared();
    try {
        // m_arrayFailures lives across calls and is reset only by setSql, so what earlier arrays
        // of this text recorded is handed to the executor.
        TDbArrayExecutor executor(*m_connection, *m_statement, m_markerIndexes, m_arrayFailures);
        TDbArrayResult result = executor.run(values);
        m_rowsAffected = result.rowsAffected;
        return result;
    } catch (const DbException &error) {
        rethrow(error);
    }
}
