#pragma once

#include "engine/postgres/PostgresKindClassInit.h"
#include "engine/sqlite/SqliteKindClassInit.h"

// The kinds the engine tests write into: SQLite and PostgreSQL with their
// own classes.
inline void RegisterEngineTestKinds()
{
    RegisterSqliteKindClasses();
    RegisterPostgresKindClasses();
}
