#pragma once

#include <QString>

class TMainForm;

// Makes and shows the main window's small dialogs: the start dialog (once
// per run at logon, and on request), the about box, the update check, the
// batch-file dialog and the links to the product's home page and support.
class TDialogFactory
{
public:
    explicit TDialogFactory(TMainForm *mainForm) : m_mainForm(mainForm) {}

    void ShowStartDialog();
    // Shows the start dialog unless it was already shown in this run.
    void ShowStartDialogOnce();
    bool StartDialogShown() const { return m_startDialogShown; }
    void ShowAbout();
    void CheckUpdate();
    void ShowBatchFileDialog();
    void OpenHomepage();
    void OpenSupportEmail();

    static const QString Homepage;
    static const QString SupportEmail;

private:
    TMainForm *m_mainForm;
    bool m_startDialogShown = false;
};
