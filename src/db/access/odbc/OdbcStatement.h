/*
 * Declares the ODBC form of TDbDriverStatement: one statement handle, its parameter binder, at
 * most one open TOdbcResultSet, and a cache of multi-row INSERT forms keyed by row count. The
 * value accessors forward to the open result set and throw when there is none.
 */
#pragma once

#include "db/access/DbDriverStatement.h"
#include "db/access/odbc/OdbcHandle.h"
#include "db/access/odbc/OdbcParamBinder.h"
#include "db/access/odbc/OdbcResultSet.h"

#include <map>
#include <memory>

class TOdbcConnection;

// An ODBC statement handle of the "odbc" driver.
class TOdbcStatement : public TDbDriverStatement
{
public:
    explicit TOdbcStatement(TOdbcConnection &connection);
    ~TOdbcStatement() override;

    void prepare(const QString &sql) override;
    void unprepare() override;
    bool execute(const std::vector<const TDbParam *> &markers) override;
    void executeArray(const TDbParamArray &values, const std::vector<int> &markerParams,
                      TDbArrayResult &result) override;
    qint64 rowsAffected() const override { return m_rowsAffected; }

    int columnCount() const override;
    const TDbColumn &column(int index) const override;
    void setFetchSize(int rows) override;
    bool fetch() override;
    bool isNull(int column) override { return result().isNull(column); }
    QString text(int column) override { return result().text(column); }
    qint64 int64(int column) override { return result().int64(column); }
    double float64(int column) override { return result().float64(column); }
    TDbTimestamp timestamp(int column) override { return result().timestamp(column); }
    QByteArray bytes(int column) override { return result().bytes(column); }
    std::shared_ptr<const TDbLargeValue> largeValue(int column) override { return result().largeValue(column); }
    // The result set keeps large values apart, so callers can ask largeValue for them.
    bool keepsLargeValues() const override { return true; }
    void closeCursor() override;

private:
    SQLHSTMT handle();
    TOdbcResultSet &result() const;
    bool finishExecute(SQLRETURN ret);
    void fillArrayResult(SQLRETURN ret, TDbArrayResult &result);
    qint64 arrayRowCount();
    bool executeAsMultiRowInsert(const TDbParamArray &values, const std::vector<int> &markerParams,
                                 TDbArrayResult &result);

    TOdbcConnection &m_connection;
    TOdbcHandle m_handle;
    // The last successfully prepared text, from which the multi-row forms are expanded.
    QString m_sql;
    // The multi-row forms of an INSERT, by their number of rows.
    struct TMultiRowStatement
    {
        TOdbcHandle handle;
        std::unique_ptr<TOdbcParamBinder> binder;
    };
    // When the cache holds this many forms, it is emptied whole before a new one is added.
    static constexpr std::size_t MaxMultiRowStatements = 16;
    std::map<int, TMultiRowStatement> m_multiRows;
    std::unique_ptr<TOdbcParamBinder> m_binder;
    std::unique_ptr<TOdbcResultSet> m_result;
    // Never below 1, and handed to each new result set.
    int m_fetchSize = 1;
    // -1 while the count is unknown, and 0 for a searched change that touched no row.
    qint64 m_rowsAffected = -1;
};
