/*
 * Sends error reports to an installed reporter when one is set, and otherwise to a built-in
 * reporter that prints to standard error.
 */
#include "app/ErrorReporter.h"

#include <atomic>
#include <cstdio>

IErrorReporter::~IErrorReporter() = default;

namespace {

class TStandardErrorReporter : public IErrorReporter
{
public:
    void ShowErrorReport(const QString &message) override
    {
        const QByteArray text = message.toLocal8Bit();
        std::fprintf(stderr, "%s\n", text.constData());
        std::fflush(stderr);
    }
};

TStandardErrorReporter g_standardErrorReporter;
// Atomic, so installing the reporter and reading it from different threads do not race on the
// pointer.
std::atomic<IErrorReporter *> g_installedReporter{nullptr};

} // namespace

void SetErrorReporter(IErrorReporter *reporter)
{
    g_installedReporter.store(reporter);
}

IErrorReporter &ErrorReporter()
{
    IErrorReporter *installed = g_installedReporter.load();
    return installed ? *installed : g_standardErrorReporter;
}
