#pragma once

class TDbDriverRegistry;

// Registers the drivers shipped with the program ("odbc", "sqlite") in the
// process-wide driver registry. Safe to call more than once; the registry
// also calls it on first use.
void RegisterBuiltinDrivers();
// The same for a given registry (missing drivers only).
void RegisterBuiltinDrivers(TDbDriverRegistry &registry);
