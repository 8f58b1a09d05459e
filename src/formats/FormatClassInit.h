#pragma once

// Makes the kind-specific value-format classes creatable by name
// ("UDB2DateFormatParser.TDB2DateFormatParser", role "DateFormatParser"):
// each kind's own registration in its folder. An explicit call because
// static initialisers in a static library are dropped by the linker.
void RegisterFormatClasses();

// The registration of each kind folder of formats/ (formats/<kind>/*ClassInit.h);
// the build writes its definition from the folders it finds.
void RegisterFormatKindClasses();
