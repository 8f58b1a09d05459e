/*
 * Allocates an ODBC handle under its parent and frees it once, on reset or destruction. Moves hand
 * the handle over and leave the source empty.
 */
#include "db/access/odbc/OdbcHandle.h"

#include "db/access/odbc/OdbcDiagnostics.h"

#include <utility>

TOdbcHandle::TOdbcHandle(SQLSMALLINT type, SQLHANDLE parent) : m_type(type)
{
    const TOdbcApi &api = TOdbcApi::get();
    const SQLRETURN ret = api.SQLAllocHandle(type, parent, &m_handle);
    if (!OdbcSucceeded(ret)) {
        m_handle = SQL_NULL_HANDLE;
        // A connection handle's diagnostics are read from its environment and any other type's
        // from the parent as a connection handle. For an environment the parent is null, so only
        // the fallback text is reported.
        const SQLSMALLINT parentType = type == SQL_HANDLE_DBC ? SQL_HANDLE_ENV : SQL_HANDLE_DBC;
        TOdbcDiagnostics::raise(ret, parentType, parent, QStringLiteral("Cannot allocate an ODBC handle"));
    }
}

TOdbcHandle::TOdbcHandle(TOdbcHandle &&other) noexcept
    : m_type(other.m_type), m_handle(std::exchange(other.m_handle, SQLHANDLE{}))
{
}

TOdbcHandle &TOdbcHandle::operator=(TOdbcHandle &&other) noexcept
{
    if (this != &other) {
        // The handle held so far is freed before the other one is taken over.
        reset();
        m_type = other.m_type;
        m_handle = std::exchange(other.m_handle, SQLHANDLE{});
    }
    return *this;
}

void TOdbcHandle::reset()
{
    if (m_handle == SQL_NULL_HANDLE)
        return;
    TOdbcApi::get().SQLFreeHandle(m_type, m_handle);
    m_handle = SQL_NULL_HANDLE;
}
