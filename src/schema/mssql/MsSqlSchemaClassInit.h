#pragma once

// Registers the MsSql kind's classes of the schema layer for name-based creation.
void RegisterMsSqlSchemaClasses();
