#pragma once

// Registers the Postgres kind's classes of the schema layer for name-based creation.
void RegisterPostgresSchemaClasses();
