#pragma once

#include <sql.h>
#include <sqlext.h>
#include <sqlucode.h>

#include <QString>

static_assert(sizeof(SQLWCHAR) == sizeof(char16_t), "wide ODBC calls must use UTF-16 like QString");

// The ODBC driver manager, loaded at run time. The program must start (and
// serve SQLite) on a machine without unixODBC; only an ODBC connection then
// fails, with a message that says what to install.
class TOdbcApi
{
public:
    // Loads the driver manager on first use; throws DbException when it is missing.
    static const TOdbcApi &get();
    // The library tried: LB_ODBC_LIBRARY when set, else the platform's driver manager.
    static QString libraryName();

#define LB_ODBC_FUNCTION(name) decltype(&::name) name = nullptr;
    LB_ODBC_FUNCTION(SQLAllocHandle)
    LB_ODBC_FUNCTION(SQLFreeHandle)
    LB_ODBC_FUNCTION(SQLSetEnvAttr)
    LB_ODBC_FUNCTION(SQLSetConnectAttrW)
    LB_ODBC_FUNCTION(SQLGetConnectAttrW)
    LB_ODBC_FUNCTION(SQLDriverConnectW)
    LB_ODBC_FUNCTION(SQLDisconnect)
    LB_ODBC_FUNCTION(SQLGetInfoW)
    LB_ODBC_FUNCTION(SQLGetDiagRecW)
    LB_ODBC_FUNCTION(SQLGetDiagFieldW)
    LB_ODBC_FUNCTION(SQLPrepareW)
    LB_ODBC_FUNCTION(SQLExecute)
    LB_ODBC_FUNCTION(SQLNumResultCols)
    LB_ODBC_FUNCTION(SQLDescribeColW)
    LB_ODBC_FUNCTION(SQLColAttributeW)
    LB_ODBC_FUNCTION(SQLBindCol)
    LB_ODBC_FUNCTION(SQLFetch)
    LB_ODBC_FUNCTION(SQLGetData)
    LB_ODBC_FUNCTION(SQLSetPos)
    LB_ODBC_FUNCTION(SQLBindParameter)
    LB_ODBC_FUNCTION(SQLParamData)
    LB_ODBC_FUNCTION(SQLPutData)
    LB_ODBC_FUNCTION(SQLRowCount)
    LB_ODBC_FUNCTION(SQLFreeStmt)
    LB_ODBC_FUNCTION(SQLCloseCursor)
    LB_ODBC_FUNCTION(SQLMoreResults)
    LB_ODBC_FUNCTION(SQLSetStmtAttrW)
    LB_ODBC_FUNCTION(SQLEndTran)
    LB_ODBC_FUNCTION(SQLTablesW)
    LB_ODBC_FUNCTION(SQLColumnsW)
    LB_ODBC_FUNCTION(SQLStatisticsW)
    LB_ODBC_FUNCTION(SQLCancel)
#undef LB_ODBC_FUNCTION

private:
    TOdbcApi() = default;
};

inline bool OdbcSucceeded(SQLRETURN ret)
{
    return ret == SQL_SUCCESS || ret == SQL_SUCCESS_WITH_INFO;
}

// QString <-> SQLWCHAR without copies where ODBC only reads.
inline SQLWCHAR *OdbcText(const QString &text)
{
    return reinterpret_cast<SQLWCHAR *>(const_cast<char16_t *>(reinterpret_cast<const char16_t *>(text.utf16())));
}
