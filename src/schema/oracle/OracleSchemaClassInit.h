#pragma once

// Registers the Oracle kind's classes of the schema layer for name-based creation.
void RegisterOracleSchemaClasses();
