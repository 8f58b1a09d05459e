#pragma once

// Makes the kind-specific value-format classes creatable by name
// ("UDB2DateFormatParser.TDB2DateFormatParser", role "DateFormatParser"):
// each kind's own registration in its folder. An explicit call because
// static initialisers in a static library are dropped by the linker.
void RegisterFormatClasses();
