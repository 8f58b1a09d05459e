#pragma once

#include "db/access/DbColumn.h"
#include "db/access/DbTimestamp.h"
#include "db/access/odbc/OdbcApi.h"

#include <QByteArray>
#include <QString>
#include <memory>
#include <vector>

class TDbLargeValue;

// The open result set of one ODBC statement, read forward in row arrays.
//
// Columns are bound column-wise for fetchSize rows per SQLFetch. Text and
// binary columns get buffers of their declared size (bounded); a value that
// does not fit is read whole with SQLGetData, so nothing is cut off. A driver
// that cannot do that inside a row array gets one bound row per fetch, and
// one that cannot do it on bound columns at all is read with SQLGetData only.
//
// SQLGetData reads such a value in pieces; from TDbLargeValue's threshold on
// the pieces go to a temporary file instead of memory (largeValue), which
// the value accessors read whole only when asked.
class TOdbcResultSet
{
public:
    // What the driver allows for reading a value whole that did not fit its
    // bound buffer: SQLGetData on a bound column (SQL_GD_BOUND), also within a
    // row array after SQLSetPos (SQL_GD_BLOCK).
    struct TGetData
    {
        bool bound = false;
        bool block = false;
    };

    TOdbcResultSet(SQLHSTMT statement, int fetchSize, TGetData getData);
    ~TOdbcResultSet();
    TOdbcResultSet(const TOdbcResultSet &) = delete;
    TOdbcResultSet &operator=(const TOdbcResultSet &) = delete;

    const std::vector<TDbColumn> &columns() const { return m_columns; }
    // Takes effect with the next round trip.
    void setFetchSize(int rows);
    bool fetch();
    void close();

    bool isNull(int column) const;
    QString text(int column) const;
    qint64 int64(int column) const;
    double float64(int column) const;
    TDbTimestamp timestamp(int column) const;
    QByteArray bytes(int column) const;
    // The current row's value of the column when it was kept in a file.
    std::shared_ptr<const TDbLargeValue> largeValue(int column) const;

private:
    struct TBuffer
    {
        SQLSMALLINT cType = SQL_C_WCHAR;
        SQLLEN elementSize = 0;          // bytes per row
        bool canOverflow = false;        // text or binary: values may exceed the buffer
        std::vector<char> data;          // elementSize * rows
        std::vector<SQLLEN> indicators;  // one per row
        // The current row's whole value when it did not fit the buffer.
        bool hasOverflow = false;
        QString overflowText;
        QByteArray overflowBytes;
        std::shared_ptr<TDbLargeValue> spooled; // instead of the two above
    };

    void describe();
    void allocate(int rows);
    void bindAll();
    bool fetchBlock();
    void readRowByGetData();
    void recoverOverflows();
    void readWhole(int column, TBuffer &buffer, bool alreadyHasFirstChunk);
    void keepWhole(TBuffer &buffer, const QByteArray &raw);
    static void clearOverflow(TBuffer &buffer);
    const char *cell(int column) const;
    const TBuffer &buffer(int column) const { return m_buffers[static_cast<std::size_t>(column)]; }
    SQLLEN indicator(int column) const;

    SQLHSTMT m_statement;
    bool m_rowByRow = false;     // SQLGetData only, one row per fetch
    int m_wantedFetchSize = 1;
    int m_rows = 0;              // rows the buffers hold
    bool m_bound = false;
    std::vector<TDbColumn> m_columns;
    std::vector<TBuffer> m_buffers;
    SQLULEN m_rowsFetched = 0;
    std::vector<SQLUSMALLINT> m_rowStatus;
    SQLULEN m_current = 0;       // row within the block
    bool m_atEnd = false;
    TGetData m_getData;
    bool m_singleRows = false;   // bound, but one row per fetch
};
