#pragma once

#include "db/access/DbConnectRequest.h"
#include "db/access/DbDriverConnection.h"
#include "db/access/odbc/OdbcHandle.h"

// One connection of the "odbc" driver. The array profile and the reading
// strategy follow the driver below the driver manager (its file name and
// what it reports through SQLGetInfo).
class TOdbcConnection : public TDbDriverConnection
{
public:
    TOdbcConnection(SQLHENV environment, const TDbConnectRequest &request);
    ~TOdbcConnection() override;

    void close() override;
    bool isOpen() const override;
    QString serverVersion() override { return m_serverVersion; }
    TDbArrayProfile arrayProfile() const override { return m_profile; }
    // A stream of known length is bound data-at-exec and sent with
    // SQLPutData (see TOdbcParamBinder).
    bool sendsStreamsInPieces() const override { return true; }

    void beginTransaction() override;
    void commit() override;
    void rollback() override;

    std::unique_ptr<TDbDriverStatement> createStatement() override;
    TDbMetaTable metadata(TDbMetaKind kind, const TDbRestrictions &restrictions) override;

    SQLHDBC handle() const { return m_handle.get(); }
    bool blockGetData() const { return m_blockGetData; }
    bool boundGetData() const { return m_boundGetData; }
    const QString &searchEscape() const { return m_searchEscape; }
    bool supportsCatalogs() const { return m_supportsCatalogs; }
    SQLUINTEGER arrayRowCounts() const { return m_arrayRowCounts; }
    // Parameter arrays of a plain INSERT go as one multi-row statement.
    bool multiRowInserts() const { return m_multiRowInserts; }
    const QString &driverFile() const { return m_driverFile; }

    // The profile of a driver library ("psqlodbcw.so", "libsqlite3odbc.so", ...).
    static TDbArrayProfile profileForDriver(const QString &driverFile);
    // psqlODBC's rows per batch as the connection string sets it (default 100).
    static int psqlBatchSize(const QString &connectString);
    // The DRIVER or DSN named in a connection string (for messages).
    static QString driverNameIn(const QString &connectString);

private:
    void connect(const TDbConnectRequest &request);
    [[noreturn]] void raiseConnectError(const TDbConnectRequest &request);
    void readDriverInfo();
    QString infoText(SQLUSMALLINT type) const;
    SQLUINTEGER infoMask(SQLUSMALLINT type) const;
    void endTransaction(SQLSMALLINT completion, const QString &what);
    void setAutoCommit(bool on);

    TOdbcHandle m_handle;
    bool m_open = false;
    QString m_serverVersion;
    QString m_driverFile;
    QString m_searchEscape;
    bool m_supportsCatalogs = false;
    bool m_blockGetData = false;
    bool m_boundGetData = false;
    SQLUINTEGER m_arrayRowCounts = 0;
    bool m_multiRowInserts = false;
    TDbArrayProfile m_profile;
};
