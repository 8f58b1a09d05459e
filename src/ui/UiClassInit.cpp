/*
 * Registers window classes by name with the type registry. Also hands the lower layers the
 * windowed ways to report errors, show messages, confirm SSH keys, create tables and view target
 * queries and data.
 */
#include "ui/UiClassInit.h"

#include "app/AppServices.h"
#include "app/ErrorReporter.h"
#include "app/RttiUtil.h"
#include "app/UserMessage.h"
#include "ui/CreateTableDlg.h"
#include "ui/ErrorReportForm.h"
#include "ui/LogonBatchFileCreateDlgView.h"
#include "ui/MainForm.h"
#include "ui/TargetQueryWindow.h"
#include "ui/WindowSSHKeyConfirmation.h"
#include "ui/ViewDataForm.h"
#include "ui/WindowUserMessage.h"
#include "ui/WindowedRun.h"
#include "wizard/WizardClassInit.h"

void RegisterUiClasses()
{
    TRttiUtil::RegisterComponent<TMainForm>(QStringLiteral("UMainForm.TMainForm"));
    TRttiUtil::RegisterType<TWindowedRun>(AppServiceNames::WindowedRun);
    TRttiUtil::RegisterType<TLogonBatchFileCreateDlgView>(BatchFileDialogViewName);
    RegisterWizardClasses();
    RegisterUiKindClasses();
}

void InstallWindowedServices()
{
    // Static, so both objects outlive this call; the setters receive their addresses, which must
    // stay valid.
    static TWindowErrorReporter reporter;
    SetErrorReporter(&reporter);
    static TWindowUserMessage message;
    SetUserMessage(&message);
    TSSHKeyConfirmation::Install(std::make_unique<TWindowSSHKeyConfirmation>());
    TCreateTableDlg::InstallAsTableDialog();
    TargetQueryWindow::Install();
    TViewDataForm::InstallAsWizardDataViewer();
}
