/*
 * Implements the form manager over the main window's child area: it owns a pager and hands page
 * activation, counting and closing on to it.
 */
#include "ui/MDIFormManager.h"

#include "ui/MDIPager.h"

TMDIFormManager::TMDIFormManager(QWidget *mainWindow, QMdiArea *area, QTabBar *tabs)
    : m_mainWindow(mainWindow)
    , m_pager(new TMDIPager(mainWindow, area, tabs))
{
}

TMDIFormManager::~TMDIFormManager()
{
    delete m_pager;
}

void TMDIFormManager::ActivatePage(int index)
{
    m_pager->ActivatePage(index);
}

int TMDIFormManager::GetPageCount() const
{
    return m_pager->GetPageCount();
}

void TMDIFormManager::CloseAllChildren()
{
    m_pager->CloseAllChildren();
}
