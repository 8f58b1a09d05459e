#pragma once

#include "db/access/odbc/OdbcApi.h"

// Owns one ODBC handle and frees it once.
class TOdbcHandle
{
public:
    TOdbcHandle() = default;
    // Allocates a handle of the type under the parent; throws DbException.
    TOdbcHandle(SQLSMALLINT type, SQLHANDLE parent);
    ~TOdbcHandle() { reset(); }
    TOdbcHandle(const TOdbcHandle &) = delete;
    TOdbcHandle &operator=(const TOdbcHandle &) = delete;
    TOdbcHandle(TOdbcHandle &&other) noexcept;
    TOdbcHandle &operator=(TOdbcHandle &&other) noexcept;

    SQLHANDLE get() const { return m_handle; }
    SQLSMALLINT type() const { return m_type; }
    explicit operator bool() const { return m_handle != SQL_NULL_HANDLE; }
    void reset();

private:
    SQLSMALLINT m_type = 0;
    SQLHANDLE m_handle = SQL_NULL_HANDLE;
};
