/*
 * Translates between ODBC types and access-layer types. It maps SQL column types to field types,
 * and field types to the SQL and C types used to bind a NULL parameter. It also converts the ODBC
 * date and time structs to and from TDbTimestamp, and parses date-time text into a TDbTimestamp.
 */
#include "db/access/odbc/OdbcTypes.h"

#include "db/access/DbException.h"

#include <QRegularExpression>

TFieldType TOdbcTypes::fieldType(SQLSMALLINT sqlType, SQLULEN columnSize, SQLSMALLINT decimalDigits)
{
    switch (sqlType) {
    case SQL_CHAR: return ftFixedChar;
    case SQL_VARCHAR: return ftString;
    case SQL_LONGVARCHAR: return ftMemo;
    case SQL_WCHAR: return ftFixedWideChar;
    case SQL_WVARCHAR: return ftWideString;
    case SQL_WLONGVARCHAR: return ftWideMemo;
    case SQL_DECIMAL:
    // More than 18 digits, or an unknown size of 0, needs ftFMTBcd: NUMERIC(10,2) gives ftBCD, and
    // NUMERIC(38,0) gives ftFMTBcd.
    case SQL_NUMERIC: return columnSize > 18 || columnSize == 0 ? ftFMTBcd : ftBCD;
    case SQL_TINYINT: return ftShortint;
    case SQL_SMALLINT: return ftSmallint;
    case SQL_INTEGER: return ftInteger;
    case SQL_BIGINT: return ftLargeint;
    case SQL_BIT: return ftBoolean;
    case SQL_REAL:
    case SQL_FLOAT:
    case SQL_DOUBLE: return ftFloat;
    case SQL_TYPE_DATE:
    case SQL_DATE: return ftDate;
    case SQL_TYPE_TIME:
    case SQL_TIME: return ftTime;
    case SQL_TYPE_TIMESTAMP:
    // Fractional-second digits decide: a timestamp with 3 decimal digits is ftTimeStamp, and one
    // with 0 is ftDateTime.
    case SQL_TIMESTAMP: return decimalDigits > 0 ? ftTimeStamp : ftDateTime;
    case kSqlServerTimestampOffset: return ftTimeStampOffset;
    case SQL_BINARY: return ftBytes;
    case SQL_VARBINARY: return ftVarBytes;
    case SQL_LONGVARBINARY: return ftBlob;
    case SQL_GUID: return ftGuid;
    // Any SQL type not listed, driver-specific ones included, is read as ftString.
    default: return ftString;
    }
}

SQLSMALLINT TOdbcTypes::nullSqlType(TFieldType type)
{
    switch (type) {
    // Several field types share one SQL type; for example, ftCurrency and ftSingle both declare
    // SQL_DOUBLE. Types not listed fall back to SQL_WVARCHAR.
    case ftSmallint: case ftShortint: case ftByte: return SQL_SMALLINT;
    case ftInteger: case ftWord: case ftAutoInc: return SQL_INTEGER;
    case ftLargeint: case ftLongWord: return SQL_BIGINT;
    case ftBoolean: return SQL_BIT;
    case ftFloat: case ftCurrency: case ftExtended: case ftSingle: return SQL_DOUBLE;
    case ftBCD: case ftFMTBcd: return SQL_NUMERIC;
    case ftDate: return SQL_TYPE_DATE;
    case ftTime: return SQL_TYPE_TIME;
    case ftDateTime: case ftTimeStamp: case ftOraTimeStamp: return SQL_TYPE_TIMESTAMP;
    case ftBytes: case ftVarBytes: return SQL_VARBINARY;
    case ftBlob: case ftGraphic: case ftOraBlob: case ftTypedBinary: return SQL_LONGVARBINARY;
    case ftMemo: case ftFmtMemo: case ftWideMemo: case ftOraClob: return SQL_WLONGVARCHAR;
    default: return SQL_WVARCHAR;
    }
}

SQLSMALLINT TOdbcTypes::nullCType(SQLSMALLINT sqlType)
{
    // Covers the types nullSqlType returns. SQL_NUMERIC and the wide text types take the default,
    // so ftBCD ends as SQL_NUMERIC bound with SQL_C_WCHAR.
    switch (sqlType) {
    case SQL_SMALLINT: return SQL_C_SSHORT;
    case SQL_INTEGER: return SQL_C_SLONG;
    case SQL_BIGINT: return SQL_C_SBIGINT;
    case SQL_BIT: return SQL_C_BIT;
    case SQL_DOUBLE: return SQL_C_DOUBLE;
    case SQL_TYPE_DATE: return SQL_C_TYPE_DATE;
    case SQL_TYPE_TIME: return SQL_C_TYPE_TIME;
    case SQL_TYPE_TIMESTAMP: return SQL_C_TYPE_TIMESTAMP;
    case SQL_VARBINARY: case SQL_LONGVARBINARY: return SQL_C_BINARY;
    default: return SQL_C_WCHAR;
    }
}

TDbTimestamp TOdbcTypes::fromStruct(const SQL_TIMESTAMP_STRUCT &value)
{
    TDbTimestamp result;
    result.year = value.year;
    result.month = value.month;
    result.day = value.day;
    result.hour = value.hour;
    result.minute = value.minute;
    result.second = value.second;
    result.fraction = value.fraction;
    return result;
}

TDbTimestamp TOdbcTypes::fromStruct(const SQL_DATE_STRUCT &value)
{
    // Only the date fields are set; the time fields keep TDbTimestamp's defaults.
    TDbTimestamp result;
    result.year = value.year;
    result.month = value.month;
    result.day = value.day;
    return result;
}

TDbTimestamp TOdbcTypes::fromStruct(const SQL_TIME_STRUCT &value)
{
    // Only the time fields are set, since a time struct carries no fraction.
    TDbTimestamp result;
    result.hour = value.hour;
    result.minute = value.minute;
    result.second = value.second;
    return result;
}

SQL_TIMESTAMP_STRUCT TOdbcTypes::toTimestampStruct(const TDbTimestamp &value)
{
    // The struct is zero-initialised, so any field not set stays 0. The casts narrow without range
    // checks, so the values must already fit.
    SQL_TIMESTAMP_STRUCT result{};
    result.year = static_cast<SQLSMALLINT>(value.year);
    result.month = static_cast<SQLUSMALLINT>(value.month);
    result.day = static_cast<SQLUSMALLINT>(value.day);
    result.hour = static_cast<SQLUSMALLINT>(value.hour);
    result.minute = static_cast<SQLUSMALLINT>(value.minute);
    result.second = static_cast<SQLUSMALLINT>(value.second);
    result.fraction = value.fraction;
    return result;
}

SQL_DATE_STRUCT TOdbcTypes::toDateStruct(const TDbTimestamp &value)
{
    SQL_DATE_STRUCT result{};
    result.year = static_cast<SQLSMALLINT>(value.year);
    result.month = static_cast<SQLUSMALLINT>(value.month);
    result.day = static_cast<SQLUSMALLINT>(value.day);
    return result;
}

SQL_TIME_STRUCT TOdbcTypes::toTimeStruct(const TDbTimestamp &value)
{
    SQL_TIME_STRUCT result{};
    result.hour = static_cast<SQLUSMALLINT>(value.hour);
    result.minute = static_cast<SQLUSMALLINT>(value.minute);
    result.second = static_cast<SQLUSMALLINT>(value.second);
    return result;
}

TDbTimestamp TOdbcTypes::parseTimestamp(const QString &text)
{
    // The date part, the time part, the seconds, the fraction and the offset are each optional, so
    // a date alone, a time such as hh:mm, or a full value with a T separator all match. Captures 8
    // to 11 hold Z, the sign, the offset hours and the offset minutes.
    static const QRegularExpression pattern(QStringLiteral(
        R"(^\s*(?:(-?\d{1,4})-(\d{1,2})-(\d{1,2}))?(?:[ T]?(\d{1,2}):(\d{2})(?::(\d{2})(?:\.(\d{1,9}))?)?)?\s*(?:(Z)|([+-])(\d{1,2})(?::?(\d{2}))?)?\s*$)"));
    const QRegularExpressionMatch match = pattern.match(text);
    // Text of only blanks matches the pattern with every part empty, so it is rejected separately.
    if (!match.hasMatch() || text.trimmed().isEmpty())
        throw DbException(QStringLiteral("\"%1\" is not a date-time value").arg(text), QStringLiteral("22007"));
    TDbTimestamp result;
    // Absent parts capture empty strings, which toInt turns into 0.
    result.year = match.captured(1).toInt();
    result.month = match.captured(2).toInt();
    result.day = match.captured(3).toInt();
    result.hour = match.captured(4).toInt();
    result.minute = match.captured(5).toInt();
    result.second = match.captured(6).toInt();
    const QString fraction = match.captured(7);
    if (!fraction.isEmpty())
        result.fraction = fraction.leftJustified(9, QLatin1Char('0')).toUInt();
    // "Z" only marks an offset and leaves offsetMinutes as it was. A signed offset such as +05:30
    // gives 5 * 60 + 30 = 330 minutes, and -05:30 gives -330.
    if (!match.captured(8).isEmpty()) {
        result.hasOffset = true;
    } else if (!match.captured(9).isEmpty()) {
        result.hasOffset = true;
        const int minutes = match.captured(10).toInt() * 60 + match.captured(11).toInt();
        result.offsetMinutes = match.captured(9) == QLatin1String("-") ? -minutes : minutes;
    }
    return result;
}
