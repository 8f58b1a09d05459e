#pragma once

// Registers the window classes that are created by name.
void RegisterUiClasses();
// The windowed run reports errors in a modal box instead of on stderr.
void InstallWindowedErrorReport();
