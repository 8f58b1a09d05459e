#pragma once

#include "db/access/DbColumn.h"
#include "db/access/DbTimestamp.h"
#include "db/access/FieldType.h"
#include "db/access/odbc/OdbcApi.h"

#include <QString>

// Type mapping between ODBC and the access layer.
class TOdbcTypes
{
public:
    static constexpr SQLSMALLINT kSqlServerTimestampOffset = -155;

    static TFieldType fieldType(SQLSMALLINT sqlType, SQLULEN columnSize, SQLSMALLINT decimalDigits);
    // The SQL type a parameter of this field type is declared as when NULL.
    static SQLSMALLINT nullSqlType(TFieldType type);
    // The C type a NULL of that SQL type is bound with.
    static SQLSMALLINT nullCType(SQLSMALLINT sqlType);

    static TDbTimestamp fromStruct(const SQL_TIMESTAMP_STRUCT &value);
    static TDbTimestamp fromStruct(const SQL_DATE_STRUCT &value);
    static TDbTimestamp fromStruct(const SQL_TIME_STRUCT &value);
    static SQL_TIMESTAMP_STRUCT toTimestampStruct(const TDbTimestamp &value);
    static SQL_DATE_STRUCT toDateStruct(const TDbTimestamp &value);
    static SQL_TIME_STRUCT toTimeStruct(const TDbTimestamp &value);
    // "yyyy-mm-dd[ hh:mm:ss[.fffffffff]][ +hh:mm]" and "hh:mm:ss"; throws on other text.
    static TDbTimestamp parseTimestamp(const QString &text);
};
