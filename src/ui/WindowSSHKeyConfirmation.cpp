/*
 * Asks the user in a warning box whether to accept an unknown SSH server key, on the application's
 * thread when an application exists.
 */
#include "ui/WindowSSHKeyConfirmation.h"

#include <QApplication>
#include <QMessageBox>
#include <QThread>

namespace {

bool AskOnWindowThread(const QString &question)
{
    QMessageBox box(QMessageBox::Warning, QStringLiteral("Unknown SSH Host Key"), question,
                    QMessageBox::Yes | QMessageBox::No, QApplication::activeWindow());
    // No is the default, so pressing Enter rejects the key.
    box.setDefaultButton(QMessageBox::No);
    return box.exec() == QMessageBox::Yes;
}

} // namespace

bool TWindowSSHKeyConfirmation::ConfirmUnknownServerKey(const TSSHServerKey &key)
{
    const QString question = key.ConfirmationText();
    QCoreApplication *application = QCoreApplication::instance();
    if (!application || QThread::currentThread() == application->thread())
        return AskOnWindowThread(question);
    bool trusted = false;
    QMetaObject::invokeMethod(
        application, [&] { trusted = AskOnWindowThread(question); }, Qt::BlockingQueuedConnection);
    return trusted;
}
