#pragma once

#include "db/access/DbDriver.h"

#include <memory>

// The native SQLite driver ("sqlite"): the connect request's `database` is the
// database file (":memory:" for a private in-memory database).
std::unique_ptr<TDbDriver> CreateSqliteDriver();
