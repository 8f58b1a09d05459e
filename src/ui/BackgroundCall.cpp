/*
 * Runs work on a worker thread while a local event loop keeps the window thread responsive. It
 * marks the connection busy for the duration and carries any exception back to the caller.
 */
#include "ui/BackgroundCall.h"

#include "app/AppException.h"

#include <QEventLoop>
#include <QSet>
#include <QThread>
#include <exception>
#include <memory>

namespace {

// Connections with work running; only the window thread touches the set.
QSet<const TDbConnection *> &BusyConnections()
{
    static QSet<const TDbConnection *> busy;
    return busy;
}

} // namespace

bool TBackgroundCall::IsBusy(const TDbConnection *connection)
{
    return connection && BusyConnections().contains(connection);
}

void TBackgroundCall::Run(TDbConnection *connection, const std::function<void()> &work)
{
    // The local event loop lets window events run during work, so a second Run on the same
    // connection can arrive re-entrantly; the busy set refuses it.
    if (IsBusy(connection))
        throw AppException(QStringLiteral("The connection is still running another statement. "
                                          "Wait until it ends or stop it, then try again."));
    if (connection)
        BusyConnections().insert(connection);
    std::exception_ptr failure;
    // Exceptions cannot cross threads, so the work's exception is captured here and rethrown on
    // the caller's thread.
    std::unique_ptr<QThread> thread(QThread::create([&work, &failure] {
        try {
            work();
        } catch (...) {
            failure = std::current_exception();
        }
    }));
    QEventLoop loop;
    // Queued so that quit reaches the loop even if the thread finishes before exec starts.
    QObject::connect(thread.get(), &QThread::finished, &loop, &QEventLoop::quit, Qt::QueuedConnection);
    thread->start();
    loop.exec();
    // Ensures the thread has fully ended before the unique_ptr destroys it.
    thread->wait();
    BusyConnections().remove(connection);
    if (failure)
        std::rethrow_exception(failure);
}
