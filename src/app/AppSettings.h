#pragma once

#include <QString>

// The program's own preferences under the current user's registry key
// "Software\Tarnwell\Lumenbridge".
class TAppSettings
{
public:
    static const QString RegistryKey;

    // Whether the start dialog is shown at program start (true until loaded).
    static bool ShowLaunch();

    // Reads "NotShowLaunch" (creating it empty when missing). A store that
    // cannot be used leaves ShowLaunch true.
    static void LoadSettings();
    // Keeps the choice and stores it at once as "NotShowLaunch" ("-1" when
    // the start dialog is not to be shown, else "0"). Raises AppException when
    // the store cannot be written; the choice still holds for this run.
    static void SetShowLaunch(bool showLaunch);

    // The registry's boolean text: "True"/"False" in any letter case or an
    // integer, non-zero being true; anything else is false.
    static bool RegistryTextToBool(const QString &text);
};
