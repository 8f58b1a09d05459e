#pragma once

// Registers the DB2 kind's classes of the schema layer for name-based creation.
void RegisterDB2SchemaClasses();
