#pragma once

// Makes the wizard's controllers and control bundles creatable by the names
// the session object factory's role tables give. An explicit call: static
// initialisers in a static library are dropped by the linker.
void RegisterWizardClasses();

// The registration of each kind folder of wizard/ (wizard/<kind>/*ClassInit.h, none
// yet); the build writes its definition from the folders it finds.
void RegisterWizardKindClasses();
