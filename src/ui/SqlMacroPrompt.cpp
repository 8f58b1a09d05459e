/*
 * Asks for a macro value in a modal input box parented to m_parent; false means the user
 * cancelled.
 */
#include "ui/SqlMacroPrompt.h"

#include <QInputDialog>

bool TInputBoxMacroPrompt::AskValue(const QString &name, QString &value)
{
    bool ok = false;
    value = QInputDialog::getText(m_parent, QStringLiteral("Set Value"),
                                  QStringLiteral("Enter value for \"") + name + QLatin1Char('"'), QLineEdit::Normal,
                                  QString(), &ok);
    return ok;
}
