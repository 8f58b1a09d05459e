/*
 * Writes to the process's stdout and stderr through C streams. The macros pick the Windows or
 * POSIX names of isatty and fileno.
 */
#include "cli/Console.h"

#include <cstdio>

#ifdef Q_OS_WIN
#include <io.h>
#define LB_ISATTY _isatty
#define LB_FILENO _fileno
#else
#include <unistd.h>
#define LB_ISATTY isatty
#define LB_FILENO fileno
#endif

namespace {

class TStandardConsole : public TConsole
{
public:
    void Out(const QString &text) override { Write(stdout, text); }
    void Err(const QString &text) override { Write(stderr, text); }
    bool ErrIsTerminal() const override { return LB_ISATTY(LB_FILENO(stderr)) != 0; }

private:
    static void Write(std::FILE *stream, const QString &text)
    {
        // Text goes out in the locale's 8-bit encoding and is flushed at once, so progress lines
        // appear immediately.
        const QByteArray bytes = text.toLocal8Bit();
        std::fwrite(bytes.constData(), 1, static_cast<size_t>(bytes.size()), stream);
        std::fflush(stream);
    }
};

} // namespace

TConsole &TConsole::Standard()
{
    static TStandardConsole console;
    return console;
}
