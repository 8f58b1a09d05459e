/*
 * Collects an ODBC handle's diagnostic records and builds DbException values from them. records
 * reads each record with two SQLGetDiagRecW calls, exception merges the records into one message,
 * and raise and the inline check throw that exception.
 */
#include "db/access/odbc/OdbcDiagnostics.h"

#include <QStringList>

std::vector<TOdbcDiagnostics::TRecord> TOdbcDiagnostics::records(SQLSMALLINT handleType, SQLHANDLE handle)
{
    std::vector<TRecord> result;
    // A null handle has no records, so exception falls back to its given text.
    if (handle == SQL_NULL_HANDLE)
        return result;
    const TOdbcApi &api = TOdbcApi::get();
    for (SQLSMALLINT number = 1;; ++number) {
        SQLWCHAR state[6] = {};
        SQLINTEGER native = 0;
        SQLSMALLINT length = 0;
        SQLWCHAR probe[1] = {};
        // The zero-length buffer only asks for the message length. The loop ends at the first
        // record number the driver does not return successfully, normally the one just past the
        // last record.
        SQLRETURN ret = api.SQLGetDiagRecW(handleType, handle, number, state, &native, probe, 0, &length);
        if (!OdbcSucceeded(ret))
            break;
        // One extra unit holds the terminator, so a 40-unit message gets a 41-unit buffer.
        std::vector<SQLWCHAR> text(static_cast<std::size_t>(length) + 1);
        ret = api.SQLGetDiagRecW(handleType, handle, number, state, &native, text.data(),
                                 static_cast<SQLSMALLINT>(text.size()), &length);
        if (!OdbcSucceeded(ret))
            break;
        TRecord record;
        record.sqlState = QString::fromUtf16(reinterpret_cast<const char16_t *>(state), 5);
        record.nativeCode = native;
        // The length is capped at the buffer's content size in case the driver reports more than
        // it wrote.
        record.message = QString::fromUtf16(reinterpret_cast<const char16_t *>(text.data()),
                                            std::min<qsizetype>(length, static_cast<qsizetype>(text.size()) - 1))
                             .trimmed();
        // Only statement diagnostics carry the row of a parameter array.
        if (handleType == SQL_HANDLE_STMT) {
            SQLLEN row = SQL_NO_ROW_NUMBER;
            if (OdbcSucceeded(api.SQLGetDiagFieldW(handleType, handle, number, SQL_DIAG_ROW_NUMBER, &row, 0, nullptr)))
                record.rowNumber = row;
        }
        result.push_back(std::move(record));
    }
    return result;
}

DbException TOdbcDiagnostics::exception(SQLSMALLINT handleType, SQLHANDLE handle, const QString &fallback)
{
    const std::vector<TRecord> found = records(handleType, handle);
    if (found.empty())
        return DbException(fallback);
    QStringList messages;
    for (const TRecord &record : found) {
        if (!messages.contains(record.message))
            messages << record.message;
    }
    return DbException(messages.join(QStringLiteral("\r\n")), found.front().sqlState, found.front().nativeCode);
}

void TOdbcDiagnostics::raise(SQLRETURN ret, SQLSMALLINT handleType, SQLHANDLE handle, const QString &context)
{
    // Records cannot be read from an invalid handle, so this message is built without asking for
    // them.
    if (ret == SQL_INVALID_HANDLE)
        throw DbException(context + QStringLiteral(": invalid ODBC handle"), QStringLiteral("HY000"));
    throw exception(handleType, handle, context + QStringLiteral(" failed without a diagnostic (ODBC return code %1)").arg(ret));
}
