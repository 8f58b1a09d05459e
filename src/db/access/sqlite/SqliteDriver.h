#pragma once

#include "db/access/DbDriver.h"

#include <memory>

// The native SQLite driver ("sqlite"): the connect request's `database` is the
// database file (":memory:" for a private in-memory database).
std::unique_ptr<TDbDriver> CreateSqliteDriver();

// Opens SQLite database files through the sqlite3 library itself. A file
// that does not exist is created (the usual way to start a new SQLite
// database); a file that is not a database fails at connect. The option
// "UseUnicode" ("true") reports text columns as wide field types.
class TSqliteDriver : public TDbDriver
{
public:
    QString name() const override;
    std::unique_ptr<TDbDriverConnection> connect(const TDbConnectRequest &request) override;
};
