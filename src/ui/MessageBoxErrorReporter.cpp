/*
 * Shows an error as a modal critical box, its first line as text and the whole message as details.
 */
#include "ui/MessageBoxErrorReporter.h"

#include <QMessageBox>

void TMessageBoxErrorReporter::ShowErrorReport(const QString &message)
{
    QMessageBox box(QMessageBox::Critical, QStringLiteral("Lumenbridge"), message.section(QStringLiteral("\r\n"), 0, 0));
    box.setDetailedText(message);
    box.exec();
}
