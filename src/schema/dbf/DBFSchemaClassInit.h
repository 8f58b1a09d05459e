#pragma once

// Registers the DBF kind's classes of the schema layer for name-based creation.
void RegisterDBFSchemaClasses();
