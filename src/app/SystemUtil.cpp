/*
 * Wraps platform services: locale queries, a process-wide screen scale, shell commands run to
 * completion, search-path extension and a loopback port test done by binding. Platform differences
 * are chosen at compile time: cmd.exe or /bin/sh, the case rule for path entries, Winsock
 * start-up, and the settings-change broadcast on Windows. AddToUserPath changes the process path
 * before the stored one, so the running process gains the folder even when the registry store then
 * raises.
 */
#include "app/SystemUtil.h"

#include "app/AppException.h"
#include "app/RegistryStore.h"

#include <QDir>
#include <QLocale>
#include <QProcess>
#include <QStringConverter>
#include <QStringList>
#include <atomic>

#ifdef Q_OS_WIN
#include <winsock2.h>
#include <windows.h>
#else
#include <arpa/inet.h>
#include <cerrno>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>
#endif

namespace SystemUtil {

namespace {

// Atomic, so a scale set by the windowed run can be read from any thread without a lock.
std::atomic<double> g_screenScale{1.0};

// The leading "\" makes the path absolute under TRegistry's path rules.
const QString UserEnvironmentKey = QStringLiteral("\\Environment");
const QString PathValueName = QStringLiteral("Path");

#ifdef Q_OS_WIN
// Entries are compared with the platform's file-name case rule: "C:\Tools" matches "c:\tools" only
// on Windows.
constexpr Qt::CaseSensitivity PathCase = Qt::CaseInsensitive;
#else
constexpr Qt::CaseSensitivity PathCase = Qt::CaseSensitive;
#endif

QString WithoutTrailingSeparators(QString folder)
{
    // At least one character is kept, so "/" stays "/" while "C:\Tools\\" becomes "C:\Tools" and
    // "/opt/x/" becomes "/opt/x".
    while (folder.size() > 1 && (folder.endsWith(QLatin1Char('/')) || folder.endsWith(QLatin1Char('\\'))))
        folder.chop(1);
    return folder;
}

bool PathHasEntry(const QString &path, const QString &folder)
{
    const QString wanted = WithoutTrailingSeparators(folder);
    // SkipEmptyParts ignores entries such as the gap in "a;;b", and an empty path gives no
    // entries, so the answer is false.
    const QStringList entries = path.split(QDir::listSeparator(), Qt::SkipEmptyParts);
    for (const QString &entry : entries) {
        if (WithoutTrailingSeparators(entry).compare(wanted, PathCase) == 0)
            return true;
    }
    return false;
}

QString WithEntry(const QString &path, const QString &folder)
{
    // An empty path takes the folder alone, which avoids a leading separator.
    return path.isEmpty() ? folder : path + QDir::listSeparator() + folder;
}

void AddToProcessPath(const QString &folder)
{
    const QString path = qEnvironmentVariable("PATH");
    if (!PathHasEntry(path, folder))
        qputenv("PATH", WithEntry(path, folder).toLocal8Bit());
}

// The user's own search path, kept for later runs in the registry store.
void AddToStoredUserPath(const QString &folder)
{
    TRegistry registry;
    // canCreate is true, so a missing key is made.
    if (!registry.OpenKey(UserEnvironmentKey, true))
        throw AppException(QStringLiteral("Invalid registry key \"%1\"").arg(UserEnvironmentKey));
    // A missing value reads as empty, so the first folder added becomes the whole value.
    const QString path = registry.ReadString(PathValueName);
    if (!PathHasEntry(path, folder))
        registry.WriteString(PathValueName, WithEntry(path, folder));
}

void PrepareShell(QProcess &process, const QString &command)
{
#ifdef Q_OS_WIN
    process.setProgram(QStringLiteral("cmd.exe"));
    // Native arguments hand the command to cmd.exe exactly as written, with no extra quoting.
    process.setNativeArguments(QStringLiteral("/C ") + command);
    // CREATE_NO_WINDOW keeps a console window from showing while the command runs.
    process.setCreateProcessArgumentsModifier(
        [](QProcess::CreateProcessArguments *arguments) { arguments->flags |= CREATE_NO_WINDOW; });
#else
    process.setProgram(QStringLiteral("/bin/sh"));
    process.setArguments({QStringLiteral("-c"), command});
#endif
}

} // namespace

QString SystemLanguageName()
{
    const QLocale locale = QLocale::system();
    const QString language = QLocale::languageToString(locale.language());
    if (locale.territory() == QLocale::AnyTerritory)
        return language;
    return language + QStringLiteral(" (") + QLocale::territoryToString(locale.territory()) + QLatin1Char(')');
}

QChar LocaleDecimalSeparator()
{
    const QString point = QLocale::system().decimalPoint();
    // An empty separator falls back to '.'.
    return point.isEmpty() ? QChar('.') : point.at(0);
}

double ScreenScale()
{
    return g_screenScale.load();
}

void SetScreenScale(double scale)
{
    // Zero or negative scales are ignored, and the previous value stays.
    if (scale > 0)
        g_screenScale.store(scale);
}

QString RunCommandCapture(const QString &command, const QString &folder)
{
    QProcess process;
    PrepareShell(process, command);
    process.setWorkingDirectory(folder);
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start();
    // A process that cannot start answers empty, the same as a command that prints nothing.
    if (!process.waitForStarted(-1))
        return QString();
    // A command that reads its input gets end-of-file instead of waiting forever.
    process.closeWriteChannel();
    // The wait has no timeout and its result is not checked, so whatever output was collected is
    // returned.
    process.waitForFinished(-1);
    QStringDecoder decoder(QStringConverter::System);
    return decoder.decode(process.readAll());
}

void AddToUserPath(const QString &folder)
{
    // An empty folder is ignored, so no empty entry is added.
    if (folder.isEmpty())
        return;
    AddToProcessPath(folder);
    AddToStoredUserPath(folder);
#ifdef Q_OS_WIN
    DWORD_PTR ignored = 0;
    // Other running programs are told that the environment changed. SMTO_ABORTIFHUNG and the 5000
    // ms limit stop a hung window from blocking this call.
    SendMessageTimeoutW(HWND_BROADCAST, WM_SETTINGCHANGE, 0, reinterpret_cast<LPARAM>(L"Environment"),
                        SMTO_ABORTIFHUNG, 5000, &ignored);
#endif
}

bool IsPortListening(int port)
{
    // Out-of-range ports answer false without opening a socket.
    if (port <= 0 || port > 65535)
        return false;
#ifdef Q_OS_WIN
    WSADATA data;
    if (WSAStartup(MAKEWORD(2, 2), &data) != 0)
        return false;
    SOCKET socketHandle = ::socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
    bool inUse = false;
    if (socketHandle != INVALID_SOCKET) {
        // Without exclusive use Windows lets a second socket share the port.
        BOOL exclusive = TRUE;
        ::setsockopt(socketHandle, SOL_SOCKET, SO_EXCLUSIVEADDRUSE, reinterpret_cast<const char *>(&exclusive),
                     sizeof exclusive);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(static_cast<u_short>(port));
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        // Only WSAEADDRINUSE counts as in use; any other bind failure answers false.
        inUse = ::bind(socketHandle, reinterpret_cast<sockaddr *>(&address), sizeof address) == SOCKET_ERROR
                && WSAGetLastError() == WSAEADDRINUSE;
        ::closesocket(socketHandle);
    }
    WSACleanup();
    return inUse;
#else
    const int socketHandle = ::socket(AF_INET, SOCK_STREAM, 0);
    if (socketHandle < 0)
        return false;
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Only "address in use" means another socket holds the port; a refused
    // privileged port says nothing about it.
    const bool inUse = ::bind(socketHandle, reinterpret_cast<sockaddr *>(&address), sizeof address) != 0
                       && errno == EADDRINUSE;
    ::close(socketHandle);
    return inUse;
#endif
}

} // namespace SystemUtil
