/*
 * Keeps the start-dialog choice in a process-wide flag, which is read from and written to the
 * registry as the inverted "NotShowLaunch" value.
 */
#include "app/AppSettings.h"

#include "app/AppException.h"
#include "app/RegUtil.h"

namespace {

const QString NotShowLaunchName = QStringLiteral("NotShowLaunch");

bool &ShowLaunchValue()
{
    static bool showLaunch = true;
    return showLaunch;
}

} // namespace

const QString TAppSettings::RegistryKey = QStringLiteral("Software\\Tarnwell\\Lumenbridge");

bool TAppSettings::ShowLaunch()
{
    return ShowLaunchValue();
}

void TAppSettings::LoadSettings()
{
    // Reset first so that a read raising AppException leaves the dialog shown.
    ShowLaunchValue() = true;
    try {
        ShowLaunchValue() = !RegistryTextToBool(RegReadString(RegistryKey, NotShowLaunchName));
    } catch (const AppException &) {
        // Without a usable store the start dialog simply shows, as on a fresh profile.
    }
}

void TAppSettings::SetShowLaunch(bool showLaunch)
{
    ShowLaunchValue() = showLaunch;
    RegWriteString(RegistryKey, NotShowLaunchName, showLaunch ? QStringLiteral("0") : QStringLiteral("-1"));
}

bool TAppSettings::RegistryTextToBool(const QString &text)
{
    if (text.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0)
        return true;
    bool isInteger = false;
    // Example: "True" gives true, "-1" true and "0" false. "yes" gives false, since it is neither
    // "true" nor an integer.
    const int number = text.toInt(&isInteger);
    return isInteger && number != 0;
}
