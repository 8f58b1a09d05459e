/*
 * Every progress call is accepted and dropped, so work with nothing to show can still report to a
 * monitor.
 */
#include "engine/MockProgressMonitor.h"

void TMockProgressMonitor::SetTotal(qint64) {}
void TMockProgressMonitor::Progress(qint64) {}
void TMockProgressMonitor::FinishAt(qint64) {}
void TMockProgressMonitor::Reset() {}
void TMockProgressMonitor::SetErrorText(const QString &) {}
void TMockProgressMonitor::SetStatusText(const QString &) {}
