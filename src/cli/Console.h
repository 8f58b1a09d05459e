#pragma once

#include <QString>

// The standard streams of an unattended run: the closing summary goes to
// standard output, the live progress line to standard error when that is a
// terminal. Tests put a recording console in its place.
class TConsole
{
public:
    virtual ~TConsole() = default;

    virtual void Out(const QString &text) = 0;
    virtual void Err(const QString &text) = 0;
    virtual bool ErrIsTerminal() const = 0;

    // The process's own standard streams.
    static TConsole &Standard();
};
