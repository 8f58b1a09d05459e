#pragma once

// Registers the Access kind's classes of the schema layer for name-based creation.
void RegisterAccessSchemaClasses();
