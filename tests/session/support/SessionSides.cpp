/*
 * Runs a side's SQL statements and row queries through the engine test helpers, on the side's own
 * connection.
 */
#include "SessionSides.h"

#include "engine/support/TestDatabase.h"

namespace sessiontest {

void TSessionSide::Execute(const QString &sql) const
{
    enginetest::Exec(Connection(), sql);
}

QStringList TSessionSide::Rows(const QString &sql) const
{
    return enginetest::Rows(Connection(), sql);
}

} // namespace sessiontest
