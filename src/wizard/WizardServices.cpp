#include "wizard/WizardServices.h"

#include "app/App.h"
#include "app/ConvertApp.h"
#include "session/SessionManager.h"
#include "wizard/SessionSaveDlg.h"

namespace {

ISessionSaveDialog *&InstalledDialog()
{
    static ISessionSaveDialog *dialog = nullptr;
    return dialog;
}

ISessionSaveDialog &SaveDialog()
{
    static TSessionSaveDlg ownDialog;
    return InstalledDialog() ? *InstalledDialog() : ownDialog;
}

const TConvertTypeOptions *currentKind = nullptr;

TSessionManager &ApplicationOrOwnManager()
{
    if (auto *app = dynamic_cast<TConvertApp *>(TApp::InstanceOrNull())) {
        if (auto *manager = dynamic_cast<TSessionManager *>(app->SessionManager()))
            return *manager;
    }
    static TSessionManager ownManager;
    return ownManager;
}

} // namespace

namespace WizardServices {

TSessionManager &SessionManager()
{
    TSessionManager &manager = ApplicationOrOwnManager();
    manager.SetSaveDialog(&SaveDialog());
    return manager;
}

void SetSaveDialog(ISessionSaveDialog *dialog)
{
    InstalledDialog() = dialog;
}

const TConvertTypeOptions *CurrentConvertType()
{
    return currentKind;
}

void SetCurrentConvertType(const TConvertTypeOptions *kind)
{
    currentKind = kind;
}

} // namespace WizardServices
