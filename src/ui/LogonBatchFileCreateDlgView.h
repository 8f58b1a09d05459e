/*
 * Declares the Qt view of the batch-file dialog: an IBatchFileDialogView whose overrides are
 * called by TLogonBatchFileCreateDlg, and which calls that object back from its buttons while
 * ShowModal runs.
 */
#pragma once

#include "cli/BatchFileDialogView.h"

#include <memory>

class QDialog;
class QLabel;
class QLineEdit;
class QPlainTextEdit;

// The window of "Create Batch File": the session, log and batch file names,
// each side's logon parameters (password masked), and the buttons that let
// the dialog logic create the file.
class TLogonBatchFileCreateDlgView : public IBatchFileDialogView
{
public:
    TLogonBatchFileCreateDlgView();
    ~TLogonBatchFileCreateDlgView() override;

    void SetSessionLabel(const QString &caption) override;
    void SetFileNames(const QString &sessionFile, const QString &logFile, const QString &batchFile) override;
    QString SessionFileName() const override;
    QString LogFileName() const override;
    QString BatchFileName() const override;
    void ShowLogons(const QString &sourceKind, const QString &sourceParams, const QString &targetKind,
                    const QString &targetParams) override;
    void ShowModal(TLogonBatchFileCreateDlg &dialog) override;
    void Close() override;
    void ShowMessage(const QString &text) override;
    void OpenInEditor(const QString &fileName) override;
    void ShowTaskList(const QString &batchFile) override;

    // The window itself, owned by the view; callers must not delete it.
    QDialog *Window() const { return m_window.get(); }

private:
    // Makes a line edit and its browse button; save selects a save file dialog rather than an open
    // one.
    QLineEdit *AddFileRow(const QString &name, const QString &caption, bool save);

    // Owns the window and, through it, every widget the pointers below refer to.
    std::unique_ptr<QDialog> m_window;
    QLabel *m_sessionLabel = nullptr;
    QLineEdit *m_sessionFile = nullptr;
    QLineEdit *m_logFile = nullptr;
    QLineEdit *m_batchFile = nullptr;
    QLabel *m_sourceKind = nullptr;
    QLabel *m_targetKind = nullptr;
    QPlainTextEdit *m_sourceParams = nullptr;
    QPlainTextEdit *m_targetParams = nullptr;
    // The logic object of the running ShowModal call; null at any other time.
    TLogonBatchFileCreateDlg *m_dialog = nullptr;
};
