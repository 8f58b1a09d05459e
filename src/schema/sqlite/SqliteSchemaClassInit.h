#pragma once

// Registers the Sqlite kind's classes of the schema layer for name-based creation.
void RegisterSqliteSchemaClasses();
