#pragma once

#include "wizard/ConvertWizard.h"

#include <QString>
#include <memory>

class QWidget;
class TConvertTypeOptions;

// What the main window calls to open a conversion wizard.
namespace WizardLauncher {

// The wizard for the shape of the kind: one-to-one, many-to-one or
// many-to-many. Raises for a kind of none of these shapes and when a page
// lacks a control its bundle requires; nothing is shown then.
std::unique_ptr<TConvertWizard> NewWizard(const TConvertTypeOptions &kind, QWidget *parent = nullptr);
// The kind by convert type ("TableToTable", ...).
std::unique_ptr<TConvertWizard> NewWizard(const QString &convertType, QWidget *parent = nullptr);

// A new session of the kind; returns when the wizard has closed.
void RunNewSession(const QString &convertType, QWidget *parent = nullptr);
// The session file in the wizard of the file's kind (read from its content,
// else from its extension), on its summary page; returns when the wizard has
// closed.
void RunSessionFile(const QString &fileName, QWidget *parent = nullptr);
// The wizard of the file's kind with the file loaded and its summary page
// shown, without waiting.
std::unique_ptr<TConvertWizard> OpenSessionFile(const QString &fileName, QWidget *parent = nullptr);

} // namespace WizardLauncher
