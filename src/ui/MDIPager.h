#pragma once

#include <QMdiArea>
#include <QObject>
#include <QPointer>
#include <QTabBar>
#include <functional>

class QAction;
class QMdiSubWindow;
class QMenu;
class QWidget;
class TTabRenameDlg;

// The tabs over the main window's child area: one tab per child window, in
// opening order. A tab and its child carry the same tag, so each tab finds
// its own child even when captions are equal. The tab popup closes or
// renames a child.
class TMDIPager : public QObject
{
    Q_OBJECT

public:
    // area: where the children live; tabs: the tab strip (hidden while there
    // are no children); the popup menu belongs to the main window.
    TMDIPager(QWidget *mainWindow, QMdiArea *area, QTabBar *tabs);
    ~TMDIPager() override;

    // Creates the child's content with create(parent), shows it maximized in
    // a child window and adds its tab. A failure shows "Form create error,
    // ..." in a box titled "System Error" and answers null.
    QWidget *OpenChild(const std::function<QWidget *(QWidget *parent)> &create, const QString &caption);
    void BringActiveToFront();
    void ActivatePage(int index);
    // Closes every child, from the last to the first.
    void CloseAllChildren();
    int GetPageCount() const;

    // The child window that carries the tab's tag; null when there is none.
    QMdiSubWindow *ChildOfTab(int index) const;
    // The tab popup's commands on the tab at that index.
    void CloseTab(int index);
    void RenameTab(int index);

    QMenu *PopupMenu() const { return m_popup; }
    TTabRenameDlg *RenameDialog() const { return m_renameDialog; }
    QTabBar *Tabs() const { return m_tabs; }

    static const char *const TagProperty;

private:
    void ChildClosed(quintptr tag);
    void ShowPopup(const QPoint &position);
    void SubWindowActivated(QMdiSubWindow *child);
    int TabOfTag(quintptr tag) const;

    QWidget *m_mainWindow;
    // Guarded: at the end the main window may free them before the children.
    QPointer<QMdiArea> m_area;
    QPointer<QTabBar> m_tabs;
    QMenu *m_popup;
    QAction *m_renameItem;
    QAction *m_closeItem;
    TTabRenameDlg *m_renameDialog;
    int m_popupTabIndex = -1;
    quintptr m_nextTag = 1;
    bool m_updatingTabs = false;
};
