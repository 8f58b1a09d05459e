#pragma once

#include "db/access/DbArrayProfile.h"
#include "db/access/DbDriverStatement.h"
#include "db/access/DbMetaTable.h"

#include <QString>
#include <memory>

// One open connection of a driver. A new connection runs in auto-commit
// mode; beginTransaction() leaves it until commit() or rollback().
class TDbDriverConnection
{
public:
    virtual ~TDbDriverConnection() = default;

    virtual void close() = 0;
    // False once closed, or once the driver saw the link to the server fail.
    virtual bool isOpen() const = 0;
    virtual QString serverVersion() = 0;
    // May differ per connection: an ODBC connection answers for the driver
    // below the driver manager.
    virtual TDbArrayProfile arrayProfile() const = 0;
    // Whether a stream parameter goes to the server in pieces; false when
    // the driver reads a stream into memory before it binds it.
    virtual bool sendsStreamsInPieces() const { return false; }

    virtual void beginTransaction() = 0;
    virtual void commit() = 0;
    virtual void rollback() = 0;

    virtual std::unique_ptr<TDbDriverStatement> createStatement() = 0;
    // Restriction values arrive unquoted and are matched exactly.
    virtual TDbMetaTable metadata(TDbMetaKind kind, const TDbRestrictions &restrictions) = 0;
};
