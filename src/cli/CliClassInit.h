#pragma once

// Makes the command-line layer's services creatable by name: the processor
// of the unattended run and the batch-file creator. An explicit call: static
// initialisers in a static library are dropped by the linker.
void RegisterCliClasses();

// The registration of each kind folder of cli/ (cli/<kind>/*ClassInit.h, none
// yet); the build writes its definition from the folders it finds.
void RegisterCliKindClasses();
