/*
 * Drives the batch-file dialog through an IBatchFileDialogView. The constructor and SetSessionFile
 * preset the label and file names. Execute shows both logons and runs the view modally, and the
 * view calls Ok, CreateAndSchedule or Cancel back on this object. Both create buttons share
 * CreateFile, which copies the edited names into m_options, validates them, writes the files and
 * sets m_result, the value Execute returns once the view closes.
 */
#include "cli/LogonBatchFileCreateDlg.h"

#include "app/AppException.h"
#include "cli/BatchFileDialogView.h"
#include "cli/BatchFileText.h"
#include "db/DBLogonOption.h"

namespace {

QString KindLabel(const TLogonOption *option, const QString &role)
{
    // Only a database logon option carries a type, so any other option, or none, gives an empty
    // label. A type "X" with the role "Source DB" gives "X (Source DB)".
    const auto *dbOption = dynamic_cast<const TDBLogonOption *>(option);
    if (!dbOption || dbOption->GetDBType().isEmpty())
        return QString();
    return dbOption->GetDBType() + QStringLiteral(" (") + role + QLatin1Char(')');
}

QString MaskedParams(const TLogonOption *option)
{
    // A null option gives empty parameters instead of being dereferenced.
    return option ? BatchFileText::MaskFirstPassword(option->GetCmdLineParams()) : QString();
}

} // namespace

TLogonBatchFileCreateDlg::TLogonBatchFileCreateDlg(std::unique_ptr<IBatchFileDialogView> view)
    : m_view(std::move(view))
{
    m_view->SetSessionLabel(QStringLiteral("Session File"));
}

TLogonBatchFileCreateDlg::~TLogonBatchFileCreateDlg() = default;

void TLogonBatchFileCreateDlg::ApplyParamKind(const QString &paramKind)
{
    // Any other kind leaves the default label and the argument name unchanged.
    if (paramKind != QLatin1String("task"))
        return;
    m_view->SetSessionLabel(QStringLiteral("Task File"));
    m_options.ParamName = QStringLiteral("task");
}

void TLogonBatchFileCreateDlg::SetSessionFile(const QString &sessionFile)
{
    m_view->SetFileNames(sessionFile, BatchFileText::ReplaceExtension(sessionFile, QStringLiteral(".log")),
                         BatchFileText::ReplaceExtension(sessionFile,
                                                         QLatin1Char('.') + BatchFileText::DefaultExtension()));
}

bool TLogonBatchFileCreateDlg::Execute()
{
    m_view->ShowLogons(KindLabel(m_options.SourceLogonOption, QStringLiteral("Source DB")),
                       MaskedParams(m_options.SourceLogonOption),
                       KindLabel(m_options.TargetLogonOption, QStringLiteral("Target DB")),
                       MaskedParams(m_options.TargetLogonOption));
    // Blocks until a button handler closes the view, and m_result is set by then.
    m_view->ShowModal(*this);
    return m_result;
}

bool TLogonBatchFileCreateDlg::CreateFile()
{
    m_options.SessionFile = m_view->SessionFileName();
    m_options.LogFile = m_view->LogFileName();
    m_options.BatchFile = m_view->BatchFileName();
    // On a failed check nothing is written and the dialog stays open.
    if (!m_options.Validate()) {
        m_view->ShowMessage(m_options.ErrorMessage);
        return false;
    }
    try {
        m_options.CreateBatchFile();
    } catch (const AppException &error) {
        m_view->ShowMessage(error.message());
        return false;
    }
    m_view->ShowMessage(QStringLiteral("File ") + m_options.BatchFile + QStringLiteral(" Created."));
    // Set only after a successful write; Cancel sets it back to false.
    m_result = true;
    return true;
}

void TLogonBatchFileCreateDlg::Ok()
{
    if (!CreateFile())
        return;
    // The editor opens only after a successful write, and then the dialog closes.
    m_view->OpenInEditor(m_options.BatchFile);
    m_view->Close();
}

void TLogonBatchFileCreateDlg::CreateAndSchedule()
{
    if (!CreateFile())
        return;
    m_view->ShowTaskList(m_options.BatchFile);
    m_view->Close();
}

void TLogonBatchFileCreateDlg::Cancel()
{
    m_result = false;
    m_view->Close();
}
