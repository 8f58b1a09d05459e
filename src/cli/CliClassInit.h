#pragma once

// Makes the command-line layer's services creatable by name: the processor
// of the unattended run and the batch-file creator. An explicit call: static
// initialisers in a static library are dropped by the linker.
void RegisterCliClasses();
