#pragma once

#include "db/access/DbDriver.h"

#include <memory>

// The ODBC driver ("odbc") over the unixODBC driver manager (odbc32 on Windows);
// the connect request's `connectString` is handed to SQLDriverConnect.
std::unique_ptr<TDbDriver> CreateOdbcDriver();
