/*
 * Reports a lower-layer message by logging it as an error first and then showing it in a warning
 * box over the active window, titled with the application's display name.
 */
#include "ui/WindowUserMessage.h"

#include "app/Log.h"
#include "app/Logger.h"

#include <QApplication>
#include <QMessageBox>

void TWindowUserMessage::ShowMessage(const QString &text)
{
    TLog::GetLogger()->Error(text);
    QMessageBox::warning(QApplication::activeWindow(), QApplication::applicationDisplayName(), text);
}
