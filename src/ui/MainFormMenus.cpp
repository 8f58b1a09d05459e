// The main window's menus, tool bar and child-window commands.
#include "ui/DBConvertFormManager.h"
#include "ui/DialogFactory.h"
#include "ui/HelpViewer.h"
#include "ui/MainForm.h"

#include <QAction>
#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QStyle>
#include <QToolBar>
#include <QToolButton>

namespace {

// The four conversion wizards, in this order in the File menu, the tool bar's export button and
// both tree popups; each name goes through Action, so one entry serves every place.
const QStringList kWizardNames = {QStringLiteral("actTableToTable"), QStringLiteral("actQueryToTable"),
                                  QStringLiteral("actTablesToTables"), QStringLiteral("actTablesToTable")};
// The session-file counterparts of kWizardNames, in the same order, for the Open Session submenu
// and the tool bar's session button.
const QStringList kSessionNames = {QStringLiteral("actTableToTableSession"), QStringLiteral("actQueryToTableSession"),
                                   QStringLiteral("actTablesToTablesSession"), QStringLiteral("actTablesToTableSession")};

} // namespace

// Builds the menu bar from named actions shared with the tool bar, plus window and help commands
// bound to slots or lambdas; m_childArea must already exist because its slots are connected here,
// while the help lambdas read m_formManager and m_dialogFactory only when clicked.
void TMainForm::CreateMenus()
{
    QMenuBar *bar = menuBar();
    bar->setObjectName(QStringLiteral("mmMain"));
    QMenu *file = bar->addMenu(QStringLiteral("&File"));
    for (const QString &name : kWizardNames)
        file->addAction(Action(name));
    file->addSeparator();
    for (const char *name : {"actQuerySource", "actQueryTarget", "actOpenSourceSql", "actOpenTargetSql"})
        file->addAction(Action(QString::fromLatin1(name)));
    file->addSeparator();
    m_openSessionMenu = file->addMenu(QStringLiteral("Open &Session"));
    m_openSessionMenu->setObjectName(QStringLiteral("mniOpenSession"));
    for (const QString &name : kSessionNames)
        m_openSessionMenu->addAction(Action(name));
    file->addSeparator();
    file->addAction(Action(QStringLiteral("actExit")));

    QMenu *database = bar->addMenu(QStringLiteral("&Database"));
    database->addAction(Action(QStringLiteral("actLogon")));
    database->addAction(Action(QStringLiteral("actLogoff")));
    database->addSeparator();
    database->addAction(Action(QStringLiteral("actDatabaseInformation")));

    QMenu *tools = bar->addMenu(QStringLiteral("&Tools"));
    tools->addAction(Action(QStringLiteral("actCreateBatchFile")));
    tools->addAction(Action(QStringLiteral("actScheduledTasks")));

    m_windowMenu = bar->addMenu(QStringLiteral("&Window"));
    // Arrange tiles the children in the area's own grid, unlike the two Tile items below, which
    // stack them in one column or row through TileChildren.
    m_windowMenu->addAction(QStringLiteral("&Arrange"), m_childArea, &QMdiArea::tileSubWindows);
    m_windowMenu->addAction(QStringLiteral("&Cascade"), m_childArea, &QMdiArea::cascadeSubWindows);
    m_windowMenu->addAction(QStringLiteral("C&lose"), QKeySequence(Qt::CTRL | Qt::Key_F4), m_childArea,
                            &QMdiArea::closeActiveSubWindow);
    // subWindowList is read at click time, so windows opened after the menu was built are
    // minimized too.
    m_windowMenu->addAction(QStringLiteral("&Minimize All"), this, [this] {
        for (QMdiSubWindow *child : m_childArea->subWindowList())
            child->showMinimized();
    });
    m_windowMenu->addAction(QStringLiteral("Tile &Horizontally"), this, [this] { TileChildren(Qt::Horizontal); });
    m_windowMenu->addAction(QStringLiteral("&Tile Vertically"), this, [this] { TileChildren(Qt::Vertical); });
    // Everything after this separator is the numbered window list that FillWindowMenu rebuilds
    // each time the menu is about to open.
    m_windowMenu->addSeparator();
    connect(m_windowMenu, &QMenu::aboutToShow, this, &TMainForm::FillWindowMenu);

    QMenu *help = bar->addMenu(QStringLiteral("&Help"));
    help->setObjectName(QStringLiteral("mniHelp"));
    help->addAction(QStringLiteral("&Content"), QKeySequence::HelpContents, this,
                    [this] { THelpViewer::ShowPage(QStringLiteral("index.html"), this); });
    help->addSeparator();
    help->addAction(QStringLiteral("Show &Log"), this, [this] { m_formManager->ShowLog(); });
    help->addAction(QStringLiteral("Open &Exception File"), this, &TMainForm::OpenExceptionFile);
    help->addSeparator();
    help->addAction(QStringLiteral("&Homepage"), this, [this] { m_dialogFactory->OpenHomepage(); });
    help->addAction(QStringLiteral("Support E&mail"), this, [this] { m_dialogFactory->OpenSupportEmail(); });
    help->addSeparator();
    help->addAction(QStringLiteral("Check &Update"), this, [this] { m_dialogFactory->CheckUpdate(); });
    // The action is created with a short text and then relabelled, so the menu shows the longer
    // About entry.
    QAction *about = help->addAction(QStringLiteral("About"), this, [this] { m_dialogFactory->ShowAbout(); });
    about->setText(QStringLiteral("&About Lumenbridge"));
}

// Makes a tool-bar button whose body and arrow both open the given menu, shows hint as tooltip and
// as text beside the icon, and records it in m_loggedOnControls; QToolBar::addWidget later takes
// it over from the form.
QToolButton *TMainForm::MenuButton(const QString &name, const QString &hint, QMenu *menu, const QIcon &icon)
{
    auto *button = new QToolButton(this);
    button->setObjectName(name);
    button->setToolTip(hint);
    button->setIcon(icon);
    button->setText(hint);
    button->setMenu(menu);
    // A click on the body opens the menu too.
    button->setPopupMode(QToolButton::InstantPopup);
    button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    m_loggedOnControls << button;
    return button;
}

// Builds the fixed main tool bar: log on and off, menu buttons for conversions, queries and
// sessions, and the task list; it then appends the wizard actions to both tree popups, so
// m_sourceTreeMenu and m_targetTreeMenu must exist before this runs.
void TMainForm::CreateToolBar()
{
    QToolBar *toolBar = addToolBar(QStringLiteral("Main"));
    toolBar->setObjectName(QStringLiteral("tlbMain"));
    toolBar->setMovable(false);
    toolBar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    toolBar->addAction(Action(QStringLiteral("actLogon")));
    // widgetForAction finds the button only if Action returns the same QAction object for a name
    // on each call, which this lookup relies on.
    toolBar->widgetForAction(Action(QStringLiteral("actLogon")))->setObjectName(QStringLiteral("btnLogon"));
    toolBar->addAction(Action(QStringLiteral("actLogoff")));
    toolBar->widgetForAction(Action(QStringLiteral("actLogoff")))->setObjectName(QStringLiteral("btnLogoff"));
    toolBar->addSeparator();

    QStyle *style = QApplication::style();
    auto *exportMenu = new QMenu(this);
    exportMenu->setObjectName(QStringLiteral("pmExport"));
    for (const QString &name : kWizardNames)
        exportMenu->addAction(Action(name));
    // Each popup is parented to the form, because QToolButton::setMenu does not take ownership of
    // the menu.
    toolBar->addWidget(MenuButton(QStringLiteral("btnExport"), QStringLiteral("Import"), exportMenu,
                                  style->standardIcon(QStyle::SP_ArrowRight)));
    auto *queryMenu = new QMenu(this);
    queryMenu->setObjectName(QStringLiteral("pmQuery"));
    queryMenu->addAction(Action(QStringLiteral("actQuerySource")));
    queryMenu->addAction(Action(QStringLiteral("actQueryTarget")));
    toolBar->addWidget(MenuButton(QStringLiteral("btnQuery"), QStringLiteral("Sql Query"), queryMenu,
                                  style->standardIcon(QStyle::SP_FileDialogDetailedView)));
    auto *sessionMenu = new QMenu(this);
    sessionMenu->setObjectName(QStringLiteral("pmSession"));
    for (const QString &name : kSessionNames)
        sessionMenu->addAction(Action(name));
    toolBar->addWidget(MenuButton(QStringLiteral("btnSession"), QStringLiteral("Open Session File"), sessionMenu,
                                  style->standardIcon(QStyle::SP_DialogOpenButton)));
    // The task action is added as a plain action; its generated button is then renamed and given
    // its own tooltip.
    QAction *selectTask = Action(QStringLiteral("actSelectTask"));
    selectTask->setIcon(style->standardIcon(QStyle::SP_FileDialogListView));
    toolBar->addAction(selectTask);
    QWidget *taskButton = toolBar->widgetForAction(selectTask);
    taskButton->setObjectName(QStringLiteral("btnTaskList"));
    taskButton->setToolTip(QStringLiteral("Select Task"));

    // The tree popups offer the conversions below the browser's own items.
    for (QMenu *menu : {m_sourceTreeMenu, m_targetTreeMenu}) {
        for (const QString &name : kWizardNames)
            menu->addAction(Action(name));
    }
}

// Runs on the Window menu's aboutToShow, so the list matches the open children: old numbered
// actions are deleted and one is made per child, e.g. the second child titled Orders becomes &2
// Orders with 2 as its mnemonic.
void TMainForm::FillWindowMenu()
{
    // Only the actions tracked in m_windowListActions are removed and deleted, so the fixed
    // commands above the separator survive.
    for (QAction *action : std::as_const(m_windowListActions))
        m_windowMenu->removeAction(action);
    qDeleteAll(m_windowListActions);
    m_windowListActions.clear();
    const QList<QMdiSubWindow *> children = m_childArea->subWindowList();
    for (int i = 0; i < children.size(); ++i) {
        QMdiSubWindow *child = children.at(i);
        auto *action = new QAction(QStringLiteral("&%1 %2").arg(i + 1).arg(child->windowTitle()), m_windowMenu);
        action->setCheckable(true);
        action->setChecked(child == m_childArea->activeSubWindow());
        // Each action activates the child it was built for, and it is replaced the next time the
        // menu opens.
        connect(action, &QAction::triggered, this, [this, child] { m_childArea->setActiveSubWindow(child); });
        m_windowMenu->addAction(action);
        m_windowListActions << action;
    }
}

// Lays the children out in equal strips over the viewport, stacked for Horizontal and side by side
// for Vertical; e.g. four children in a 600 pixel high area get 150 pixels each at y 0, 150, 300
// and 450. With no children it returns early, so count is never zero in the divisions.
void TMainForm::TileChildren(Qt::Orientation orientation)
{
    const QList<QMdiSubWindow *> children = m_childArea->subWindowList();
    if (children.isEmpty())
        return;
    const QRect area = m_childArea->viewport()->rect();
    const int count = int(children.size());
    for (int i = 0; i < count; ++i) {
        QMdiSubWindow *child = children.at(i);
        // Each child is restored to its normal state before it is placed.
        child->showNormal();
        if (orientation == Qt::Horizontal) {
            const int height = area.height() / count;
            child->setGeometry(0, i * height, area.width(), height);
        } else {
            const int width = area.width() / count;
            child->setGeometry(i * width, 0, width, area.height());
        }
    }
}
