#pragma once

class ISessionSaveDialog;
class TConvertTypeOptions;
class TSessionManager;

// What the wizards need of the application: its session manager, with the
// wizard's save dialog installed.
namespace WizardServices {

// The application's session manager; a wizard opened without the
// application (a test, a tool) gets one of its own. The save dialog is
// installed on first use.
TSessionManager &SessionManager();
// Replaces the save dialog (not owned); null restores the wizard's own.
void SetSaveDialog(ISessionSaveDialog *dialog);
// The kind of the wizard that was made last and is still open; null
// without one. Parts of the pages that depend on the kind read it.
const TConvertTypeOptions *CurrentConvertType();
void SetCurrentConvertType(const TConvertTypeOptions *kind);

} // namespace WizardServices
