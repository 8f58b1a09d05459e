#pragma once

// Registers the Mysql kind's classes of the schema layer for name-based creation.
void RegisterMysqlSchemaClasses();
