#pragma once

// Registers the drivers shipped with the program ("odbc", "sqlite") in the
// driver registry. Safe to call more than once.
void RegisterBuiltinDrivers();
