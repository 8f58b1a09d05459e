#pragma once

#include "db/access/DbArrayResult.h"
#include "db/access/DbParam.h"
#include "db/access/DbParamArray.h"
#include "db/access/odbc/OdbcApi.h"

#include <QByteArray>
#include <QString>
#include <deque>
#include <vector>

// Binds statement parameters and keeps their buffers alive until the
// statement has run. Text goes as UTF-16 (SQL_C_WCHAR), so every character
// survives whatever the client code page is; NULL is SQL_NULL_DATA with
// the parameter's type; streams are sent in pieces at execution time.
class TOdbcParamBinder
{
public:
    explicit TOdbcParamBinder(SQLHSTMT statement) : m_statement(statement) {}

    // One value per marker, in marker order.
    void bind(const std::vector<const TDbParam *> &markers);
    // Answers the final return code of SQLExecute after sending every stream.
    SQLRETURN sendStreams(SQLRETURN executeResult);

    // Binds a parameter array column-wise: marker i takes array column markerParams[i].
    void bindArray(const TDbParamArray &values, const std::vector<int> &markerParams);
    // Binds the rows of an array as the markers of one multi-row statement:
    // row r's marker i is parameter r * markers + i + 1.
    void bindArrayAsOneStatement(const TDbParamArray &values, const std::vector<int> &markerParams);
    SQLULEN processedRows() const { return m_processed; }
    const std::vector<SQLUSMALLINT> &rowStatus() const { return m_status; }
    // Back to single-row execution; drops all buffers.
    void reset();

private:
    struct TSingle
    {
        SQLLEN indicator = 0;
        union {
            SQLINTEGER int32;
            SQLBIGINT int64;
            double float64;
            SQLCHAR bit;
            SQL_DATE_STRUCT date;
            SQL_TIME_STRUCT time;
            SQL_TIMESTAMP_STRUCT timestamp;
        } scalar{};
        QString text;
        QByteArray bytes;
        const TDbParam *param = nullptr; // for streams sent at execution
        SQLSMALLINT cType = SQL_C_WCHAR;
    };

    struct TColumn
    {
        SQLSMALLINT cType = SQL_C_WCHAR;
        SQLSMALLINT sqlType = SQL_WVARCHAR;
        SQLULEN columnSize = 0;
        SQLSMALLINT digits = 0;
        SQLLEN elementSize = 0;
        std::vector<char> data;
        std::vector<SQLLEN> indicators;
    };

    void bindSingle(SQLUSMALLINT number, const TDbParam &param, TSingle &slot);
    void bindValue(SQLUSMALLINT number, const TDbValue &value, TSingle &slot);
    static qint64 streamLength(const TDbParam &param);
    void bindStream(SQLUSMALLINT number, const TDbParam &param, TSingle &slot);
    void sendStream(TSingle &slot);
    void callBind(SQLUSMALLINT number, SQLSMALLINT cType, SQLSMALLINT sqlType, SQLULEN size, SQLSMALLINT digits,
                  SQLPOINTER value, SQLLEN bufferLength, SQLLEN *indicator);
    TColumn buildColumn(const TDbParamArray &values, int param) const;
    void setStatementAttribute(SQLINTEGER attribute, SQLPOINTER value);

    SQLHSTMT m_statement;
    std::deque<TSingle> m_singles; // stable addresses while bound
    std::vector<TColumn> m_columns;
    std::vector<SQLUSMALLINT> m_status;
    SQLULEN m_processed = 0;
    bool m_arrayBound = false;
};
