/*
 * Keeps a tab strip in step with the child windows of a child area. OpenChild gives each new child
 * window, its content and its tab the same tag. Lookups therefore go from tag to tab (TabOfTag) or
 * from tab to child (ChildOfTab), never by caption or position. A tab change by the user brings
 * its child forward, and activation in the area moves the current tab. The m_updatingTabs flag,
 * set through TUpdating, stops the pager's own tab changes from feeding back. A child's destroyed
 * signal removes its tab and selects a neighbour, or hides the strip when no tab is left.
 */
#include "ui/MDIPager.h"

#include "ui/TabRenameDlg.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMessageBox>
#include <QStyle>
#include <QTabBar>
#include <QVariant>

const char *const TMDIPager::TagProperty = "lbTag";

namespace {

const QString kSupportEmail = QStringLiteral("support@lumenbridge.example");

// Reads the tag stored by OpenChild. It answers 0 for null or for an untagged object, and 0 never
// matches a tab because tags start at 1.
quintptr TagOf(const QObject *object)
{
    return object ? object->property(TMDIPager::TagProperty).value<quintptr>() : 0;
}

// Keeps the tab strip from re-activating children while it is rearranged.
struct TUpdating {
    // Sets the flag for the scope and restores its earlier value rather than false, so nested
    // guards leave it set until the outermost one ends.
    explicit TUpdating(bool &flag) : m_flag(flag), m_old(flag) { m_flag = true; }
    ~TUpdating() { m_flag = m_old; }
    bool &m_flag;
    bool m_old;
};

} // namespace

TMDIPager::TMDIPager(QWidget *mainWindow, QMdiArea *area, QTabBar *tabs)
    : QObject(mainWindow)
    , m_mainWindow(mainWindow)
    , m_area(area)
    , m_tabs(tabs)
{
    m_popup = new QMenu(mainWindow);
    m_popup->setObjectName(QStringLiteral("pmTabs"));
    m_closeItem = m_popup->addAction(QStringLiteral("Close"));
    m_renameItem = m_popup->addAction(QStringLiteral("Rename"));
    m_renameDialog = new TTabRenameDlg(mainWindow);
    m_tabs->setContextMenuPolicy(Qt::CustomContextMenu);
    // Only tab changes not made by the pager itself bring the matching child forward.
    connect(m_tabs, &QTabBar::currentChanged, this, [this] {
        if (!m_updatingTabs)
            BringActiveToFront();
    });
    connect(m_tabs, &QTabBar::customContextMenuRequested, this, &TMDIPager::ShowPopup);
    // Both popup commands act on the tab index that ShowPopup recorded.
    connect(m_closeItem, &QAction::triggered, this, [this] { CloseTab(m_popupTabIndex); });
    connect(m_renameItem, &QAction::triggered, this, [this] { RenameTab(m_popupTabIndex); });
    connect(m_area, &QMdiArea::subWindowActivated, this, &TMDIPager::SubWindowActivated);
}

TMDIPager::~TMDIPager()
{
    // m_area is a QPointer, so it is null here when the main window has already freed the area.
    if (!m_area)
        return;
    // Children closing with the main window no longer have tabs to free.
    for (QMdiSubWindow *child : m_area->subWindowList())
        disconnect(child, nullptr, this, nullptr);
}

QWidget *TMDIPager::OpenChild(const std::function<QWidget *(QWidget *parent)> &create, const QString &caption)
{
    QMdiSubWindow *child = nullptr;
    // Any std::exception from creation, including the null-content case, deletes the half-built
    // child and returns null after the error box.
    try {
        child = new QMdiSubWindow(m_area);
        // With this attribute, a close by the user frees the child, which emits destroyed and so
        // reaches ChildClosed.
        child->setAttribute(Qt::WA_DeleteOnClose);
        QWidget *content = create(child);
        if (!content)
            throw std::runtime_error("no window");
        child->setWidget(content);
        child->setWindowTitle(caption);
        // Shown in the menu bar while the child is maximized.
        child->setWindowIcon(m_mainWindow->style()->standardIcon(QStyle::SP_FileDialogDetailedView));
        // Tags are handed out in rising order from 1, so children opened by one pager get distinct
        // tags.
        const quintptr tag = m_nextTag++;
        child->setProperty(TagProperty, QVariant::fromValue(tag));
        content->setProperty(TagProperty, QVariant::fromValue(tag));
        // The tag is captured by value because the child is already being destroyed when this
        // runs.
        connect(child, &QObject::destroyed, this, [this, tag] { ChildClosed(tag); });
        m_area->addSubWindow(child);
        {
            // The guard keeps setCurrentIndex from calling BringActiveToFront before the child is
            // shown; the child is activated directly below instead.
            TUpdating updating(m_updatingTabs);
            const int index = m_tabs->addTab(caption);
            m_tabs->setTabData(index, QVariant::fromValue(tag));
            m_tabs->setCurrentIndex(index);
        }
        m_tabs->show();
        child->showMaximized();
        m_area->setActiveSubWindow(child);
        return content;
    } catch (const std::exception &) {
        delete child;
        QMessageBox::critical(m_mainWindow, QStringLiteral("System Error"),
                              QStringLiteral("Form create error, please send mail to ") + kSupportEmail
                                  + QStringLiteral("!"));
        return nullptr;
    }
}

int TMDIPager::TabOfTag(quintptr tag) const
{
    for (int i = 0; i < m_tabs->count(); ++i) {
        if (m_tabs->tabData(i).value<quintptr>() == tag)
            return i;
    }
    return -1;
}

QMdiSubWindow *TMDIPager::ChildOfTab(int index) const
{
    // An index out of range, including the -1 of an empty strip, gives null.
    if (index < 0 || index >= m_tabs->count())
        return nullptr;
    const quintptr tag = m_tabs->tabData(index).value<quintptr>();
    for (QMdiSubWindow *child : m_area->subWindowList()) {
        if (TagOf(child) == tag)
            return child;
    }
    return nullptr;
}

void TMDIPager::BringActiveToFront()
{
    if (QMdiSubWindow *child = ChildOfTab(m_tabs->currentIndex())) {
        m_area->setActiveSubWindow(child);
        // Maximizes again a child that the user restored, so the selected tab shows it full size.
        if (!child->isMaximized())
            child->showMaximized();
    }
}

void TMDIPager::ActivatePage(int index)
{
    m_tabs->setCurrentIndex(index);
    BringActiveToFront();
}

void TMDIPager::SubWindowActivated(QMdiSubWindow *child)
{
    // Activation of a null or untagged window, or of the child whose tab is already current,
    // leaves the tabs alone.
    const int index = child ? TabOfTag(TagOf(child)) : -1;
    if (index < 0 || index == m_tabs->currentIndex())
        return;
    TUpdating updating(m_updatingTabs);
    m_tabs->setCurrentIndex(index);
}

void TMDIPager::ChildClosed(quintptr tag)
{
    // Both are QPointers; during shutdown the strip or the area may be gone before the children
    // are destroyed.
    if (!m_tabs || !m_area)
        return;
    const int index = TabOfTag(tag);
    if (index < 0)
        return;
    {
        TUpdating updating(m_updatingTabs);
        m_tabs->removeTab(index);
        // Selects the tab left of the removed one, or the last tab when the first was removed. For
        // example, removing index 0 of three tabs leaves two and selects index 1.
        if (m_tabs->count() > 0)
            m_tabs->setCurrentIndex(index > 0 ? index - 1 : m_tabs->count() - 1);
    }
    // Outside the guard, so the newly selected tab's child is brought forward exactly once.
    if (m_tabs->count() > 0)
        BringActiveToFront();
    else
        m_tabs->hide();
}

void TMDIPager::CloseAllChildren()
{
    const QList<QMdiSubWindow *> children = m_area->subWindowList();
    // Walks a copy of the list in reverse; a child whose close() is refused stays open and keeps
    // its tab.
    for (auto it = children.crbegin(); it != children.crend(); ++it) {
        QMdiSubWindow *child = *it;
        // Freed at once, so the tabs are gone when this returns.
        if (child->close())
            delete child;
    }
}

int TMDIPager::GetPageCount() const
{
    return m_tabs->count();
}

void TMDIPager::CloseTab(int index)
{
    if (QMdiSubWindow *child = ChildOfTab(index)) {
        if (child->close())
            delete child;
    }
}

void TMDIPager::RenameTab(int index)
{
    if (index < 0 || index >= m_tabs->count())
        return;
    // The dialog runs modally; the new name is used only when Result() reports acceptance and the
    // name is not blank.
    m_renameDialog->SetCurrentName(m_tabs->tabText(index));
    m_renameDialog->exec();
    const QString name = m_renameDialog->NewName();
    if (!m_renameDialog->Result() || name.trimmed().isEmpty())
        return;
    QMdiSubWindow *child = ChildOfTab(index);
    m_tabs->setTabText(index, name);
    if (child)
        child->setWindowTitle(name);
}

void TMDIPager::ShowPopup(const QPoint &position)
{
    const int index = m_tabs->tabAt(position);
    if (index < 0)
        return;
    m_popupTabIndex = index;
    // Selecting the clicked tab first makes the popup's target the child on view.
    m_tabs->setCurrentIndex(index);
    BringActiveToFront();
    m_popup->popup(m_tabs->mapToGlobal(position));
}
