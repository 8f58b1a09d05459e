/*
 * Loads the ODBC driver manager library once per process and fills TOdbcApi's function pointers by
 * looking each one up by name. get() does the loading under std::call_once and keeps the table and
 * any error text in function-local statics, so every later call only returns the same table or
 * throws the same error. A library that cannot be loaded, or one that lacks any of the listed
 * functions, produces a message ending with a platform install hint, and get() then throws
 * DbException with SQLSTATE IM003.
 */
#include "db/access/odbc/OdbcApi.h"

#include "db/access/DbException.h"

#include <QLibrary>
#include <QStringList>
#include <mutex>

namespace {

// Looks up one exported symbol and casts it to the member's pointer type; false means the library
// does not export that name and the target is left null.
template <typename Function>
bool resolve(QLibrary &library, const char *name, Function &target)
{
    target = reinterpret_cast<Function>(library.resolve(name));
    return target != nullptr;
}

QString installHint()
{
#ifdef Q_OS_WIN
    return QStringLiteral("The ODBC driver manager (odbc32.dll) is part of Windows; check the system installation.");
#else
    return QStringLiteral("Install the unixODBC driver manager (Debian/Ubuntu: apt-get install unixodbc; "
                          "Fedora/RHEL: dnf install unixODBC), or set LB_ODBC_LIBRARY to the driver manager library.");
#endif
}

} // namespace

// A non-empty LB_ODBC_LIBRARY wins; otherwise a bare base name, which QLibrary completes with the
// platform's prefix and suffix.
QString TOdbcApi::libraryName()
{
    const QString configured = qEnvironmentVariable("LB_ODBC_LIBRARY");
    if (!configured.isEmpty())
        return configured;
#ifdef Q_OS_WIN
    return QStringLiteral("odbc32");
#else
    return QStringLiteral("odbc");
#endif
}

const TOdbcApi &TOdbcApi::get()
{
    static TOdbcApi api;
    static QString loadError;
    static std::once_flag once;
    std::call_once(once, [] {
        // Static, so the QLibrary object lives as long as the function pointers taken from it.
        static QLibrary library;
        library.setFileName(libraryName());
#ifndef Q_OS_WIN
        // Without an override, the name is pinned to major version 2, so on Unix the loader looks
        // for the versioned library file rather than the unversioned link.
        if (qEnvironmentVariableIsEmpty("LB_ODBC_LIBRARY"))
            library.setFileNameAndVersion(libraryName(), 2);
#endif
        if (!library.load()) {
            loadError = QStringLiteral("The ODBC driver manager could not be loaded (%1). ").arg(library.errorString())
                + installHint();
            return;
        }
        // Every unresolved name is collected, so one message lists them all instead of stopping at
        // the first.
        QStringList missing;
// The stringized name serves both as the symbol to look up and as the member to fill, so each
// function is written once.
#define LB_RESOLVE(name) if (!resolve(library, #name, api.name)) missing << QStringLiteral(#name);
        LB_RESOLVE(SQLAllocHandle) LB_RESOLVE(SQLFreeHandle) LB_RESOLVE(SQLSetEnvAttr)
        LB_RESOLVE(SQLSetConnectAttrW) LB_RESOLVE(SQLGetConnectAttrW) LB_RESOLVE(SQLDriverConnectW)
        LB_RESOLVE(SQLDisconnect) LB_RESOLVE(SQLGetInfoW) LB_RESOLVE(SQLGetDiagRecW)
        LB_RESOLVE(SQLGetDiagFieldW) LB_RESOLVE(SQLPrepareW) LB_RESOLVE(SQLExecute)
        LB_RESOLVE(SQLNumResultCols) LB_RESOLVE(SQLDescribeColW) LB_RESOLVE(SQLColAttributeW)
        LB_RESOLVE(SQLBindCol) LB_RESOLVE(SQLFetch) LB_RESOLVE(SQLGetData) LB_RESOLVE(SQLSetPos)
        LB_RESOLVE(SQLBindParameter) LB_RESOLVE(SQLParamData) LB_RESOLVE(SQLPutData)
        LB_RESOLVE(SQLRowCount) LB_RESOLVE(SQLFreeStmt) LB_RESOLVE(SQLCloseCursor)
        LB_RESOLVE(SQLMoreResults) LB_RESOLVE(SQLSetStmtAttrW) LB_RESOLVE(SQLEndTran)
        LB_RESOLVE(SQLTablesW) LB_RESOLVE(SQLColumnsW) LB_RESOLVE(SQLStatisticsW) LB_RESOLVE(SQLCancel)
#undef LB_RESOLVE
        if (!missing.isEmpty())
            loadError = QStringLiteral("The ODBC driver manager %1 lacks the functions %2. ")
                            .arg(library.fileName(), missing.join(QStringLiteral(", ")))
                + installHint();
    });
    // Checked on every call, not only the first: after a failed load each later get() throws the
    // same message.
    if (!loadError.isEmpty())
        throw DbException(loadError, QStringLiteral("IM003"));
    return api;
}
