#pragma once

// Makes the transfer engine's classes creatable by name: the side's convert
// object factory under AppServiceNames::DBConvertObjectFactory, the generic
// reader and writer, every kind's date format parser and each kind's engine
// classes. An explicit call: static initialisers
// in a static library are dropped by the linker.
void RegisterEngineClasses();
