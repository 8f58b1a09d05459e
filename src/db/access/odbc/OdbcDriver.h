#pragma once

#include "db/access/DbDriver.h"
#include "db/access/odbc/OdbcHandle.h"

#include <memory>

// The ODBC driver ("odbc") over the unixODBC driver manager (odbc32 on Windows);
// the connect request's `connectString` is handed to SQLDriverConnect.
// The driver manager is loaded at the first connect, not at registration.
class TOdbcDriver : public TDbDriver
{
public:
    QString name() const override { return QStringLiteral("odbc"); }
    std::unique_ptr<TDbDriverConnection> connect(const TDbConnectRequest &request) override;

private:
    SQLHENV environment();

    TOdbcHandle m_environment;
};

std::unique_ptr<TDbDriver> CreateOdbcDriver();
