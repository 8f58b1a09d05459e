#pragma once

// Makes the transfer engine's classes creatable by name: the side's convert
// object factory under AppServiceNames::DBConvertObjectFactory, the generic
// reader and writer, every kind's date format parser and each kind's engine
// classes. An explicit call: static initialisers in a static library are
// dropped by the linker.
void RegisterEngineClasses();

// The registration of each kind folder of engine/ (engine/<kind>/*ClassInit.h);
// the build writes its definition from the folders it finds.
void RegisterEngineKindClasses();
