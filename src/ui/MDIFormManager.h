#pragma once

#include "ui/FormManager.h"

class QMdiArea;
class QTabBar;
class QWidget;
class TMDIPager;

// Child windows in the main window's child area, with the tab strip kept by
// the pager.
class TMDIFormManager : public TFormManager
{
public:
    TMDIFormManager(QWidget *mainWindow, QMdiArea *area, QTabBar *tabs);
    ~TMDIFormManager() override;

    void ActivatePage(int index) override;
    int GetPageCount() const override;
    void CloseAllChildren() override;

    TMDIPager &Pager() const { return *m_pager; }
    QWidget *MainWindow() const { return m_mainWindow; }

private:
    QWidget *m_mainWindow;
    TMDIPager *m_pager;
};
