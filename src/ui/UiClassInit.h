#pragma once

// Registers the window classes that are created by name: the main form,
// the windowed run and the logon page of every kind.
void RegisterUiClasses();
// The registration of each kind folder of ui/ (ui/<kind>/*ClassInit.h); the
// build writes its definition from the folders it finds.
void RegisterUiKindClasses();
// The windowed run's answers to the lower layers: the error report window,
// message boxes, the SSH host key question and the create-table dialog.
void InstallWindowedServices();
