/*
 * Runs commands inside a catch-all. Errors go to the application's handler when a windowed app
 * exists, and otherwise to the log and the error reporter. Also gives message and confirmation
 * boxes titled with the program's name.
 */
#include "ui/UiGuard.h"

#include "app/App.h"
#include "app/ErrorReporter.h"
#include "app/Log.h"
#include "app/Logger.h"

#include <QApplication>
#include <QMessageBox>
#include <exception>

namespace UiGuard {

bool Run(const std::function<void()> &command)
{
    try {
        command();
        return true;
    } catch (const std::exception &e) {
        Report(QString::fromUtf8(e.what()));
    } catch (...) {
        Report(QStringLiteral("Unknown exception"));
    }
    // Reached only after an exception has been reported.
    return false;
}

void Report(const QString &message)
{
    if (TApp *app = TApp::InstanceOrNull(); app && app->IsWindowed()) {
        app->HandleException(message);
        return;
    }
    TLog::GetLogger()->Error(message);
    ErrorReporter().ShowErrorReport(message);
}

void ShowMessage(QWidget *parent, const QString &text)
{
    QMessageBox::information(parent, QApplication::applicationDisplayName(), text);
}

bool Confirm(QWidget *parent, const QString &question)
{
    // Cancel is the default button, so pressing Enter does not confirm.
    return QMessageBox::question(parent, QApplication::applicationDisplayName(), question,
                                 QMessageBox::Ok | QMessageBox::Cancel, QMessageBox::Cancel)
           == QMessageBox::Ok;
}

} // namespace UiGuard
