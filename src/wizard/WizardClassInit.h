#pragma once

// Makes the wizard's controllers and control bundles creatable by the names
// the session object factory's role tables give. An explicit call: static
// initialisers in a static library are dropped by the linker.
void RegisterWizardClasses();
