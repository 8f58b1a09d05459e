#pragma once

#include "db/access/DbException.h"
#include "db/access/odbc/OdbcApi.h"

#include <QString>
#include <vector>

// Reads the driver's diagnostic records and turns failures into DbException.
class TOdbcDiagnostics
{
public:
    struct TRecord
    {
        QString sqlState;
        int nativeCode = 0;
        QString message;
        SQLLEN rowNumber = SQL_NO_ROW_NUMBER; // parameter-array row, from 1
    };

    static std::vector<TRecord> records(SQLSMALLINT handleType, SQLHANDLE handle);
    // The records as one exception: the first record's SQLSTATE and native code,
    // every distinct message on its own line.
    static DbException exception(SQLSMALLINT handleType, SQLHANDLE handle, const QString &fallback);
    [[noreturn]] static void raise(SQLRETURN ret, SQLSMALLINT handleType, SQLHANDLE handle, const QString &context);
    // Throws unless ret is SQL_SUCCESS or SQL_SUCCESS_WITH_INFO.
    static void check(SQLRETURN ret, SQLSMALLINT handleType, SQLHANDLE handle, const QString &context)
    {
        if (!OdbcSucceeded(ret))
            raise(ret, handleType, handle, context);
    }
};
