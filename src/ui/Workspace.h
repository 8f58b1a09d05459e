#pragma once

class TFormManager;

// The main window's workspace: the form manager through which child
// windows are opened.
class TWorkspace
{
public:
    explicit TWorkspace(TFormManager *formManager) : m_formManager(formManager) {}

    TFormManager *FormManager() const { return m_formManager; }

private:
    TFormManager *m_formManager;
};
