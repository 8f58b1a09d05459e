/*
 * Catches any exception that escapes event delivery, reports it through UiGuard, and keeps the
 * event loop running.
 */
#include "ui/LumenbridgeApplication.h"

#include "ui/UiGuard.h"

TLumenbridgeApplication::TLumenbridgeApplication(int &argc, char **argv)
    : QApplication(argc, argv)
{
}

bool TLumenbridgeApplication::notify(QObject *receiver, QEvent *event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception &e) {
        UiGuard::Report(QString::fromUtf8(e.what()));
    } catch (...) {
        UiGuard::Report(QStringLiteral("Unknown exception"));
    }
    // Reached only after a report, so the event counts as not handled.
    return false;
}
