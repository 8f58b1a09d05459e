#pragma once

#include "db/access/DbConnectRequest.h"
#include "db/access/DbDriverConnection.h"

#include <QString>
#include <memory>

// A database driver of the access layer.
//
// How a driver plugs in:
//  1. Implement TDbDriver (name() and connect()), TDbDriverConnection and
//     TDbDriverStatement in a sub-folder of src/db/access (odbc/, sqlite/).
//  2. Offer a factory function in the driver's folder, e.g.
//     `std::unique_ptr<TDbDriver> CreateSqliteDriver();`.
//  3. Call the factory from RegisterBuiltinDrivers() (BuiltinDrivers.cpp).
//     No static initialisers: the linker drops unreferenced objects of a
//     static library, so a self-registering driver would silently vanish.
// The layer (TDbConnection, TDbQuery) does parameter rewriting, value
// rendering, transactions bookkeeping and array emulation; a driver only
// moves data and reports errors as DbException.
class TDbDriver
{
public:
    virtual ~TDbDriver() = default;

    virtual QString name() const = 0; // the registry key: "odbc", "sqlite"
    virtual std::unique_ptr<TDbDriverConnection> connect(const TDbConnectRequest &request) = 0;
};
