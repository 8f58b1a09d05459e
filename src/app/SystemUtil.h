#pragma once

#include <QChar>
#include <QString>

// System and version texts, the command runner and the local port test.
namespace SystemUtil {

// The English display name of the system's default language, with its
// country when the locale names one ("English (United States)").
QString SystemLanguageName();

// The decimal separator of the user's locale settings.
QChar LocaleDecimalSeparator();

// Horizontal dots per inch of the screen divided by 96. This layer has no
// screen information: the windowed run reports the real value through
// SetScreenScale; until then the scale is 1.0.
double ScreenScale();
void SetScreenScale(double scale);

// Runs the command through the system shell ("/bin/sh -c", "cmd.exe /C" on
// Windows) in the given folder, standard output and error merged, waits for
// it to end and answers everything it wrote, decoded in the locale's
// encoding. Empty when the process cannot be started.
QString RunCommandCapture(const QString &command, const QString &folder);

// Appends the folder to the process's search path and to the user's stored
// search path (registry store, key "Environment", value "Path") unless it is
// already one of their entries. Raises AppException when the store fails.
void AddToUserPath(const QString &folder);

// True when something on this machine holds the TCP port on 127.0.0.1
// (found out by trying to bind it).
bool IsPortListening(int port);

} // namespace SystemUtil
