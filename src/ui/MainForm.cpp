/*
 * Builds the main window in a fixed order. First comes the layout: two side pages with object
 * browsers, and a hidden tab strip over a child area. Then come the actions, menus, tool bar and
 * child objects, and last the logged-off state. Each side's factory from DBGlobalStore is kept
 * only when it is a TDBObjectFactory, so either may be null. Actions are later found by object
 * name, which Action and SetLoggedOnState rely on. While the window exists it is the wizards'
 * opener of SQL windows, and it clears that on destruction.
 */
#include "ui/MainForm.h"

#include "app/DBGlobalStore.h"
#include "db/DBObjectFactory.h"
#include "ui/DBConvertFormManager.h"
#include "ui/DBFacade.h"
#include "ui/DBObjectView.h"
#include "ui/DBToDBLogonForm.h"
#include "ui/DialogFactory.h"
#include "ui/HelpViewer.h"
#include "ui/UiGuard.h"
#include "ui/Workspace.h"
#include "wizard/WizardServices.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QMdiArea>
#include <QMenuBar>
#include <QSplitter>
#include <QStatusBar>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

TDBObjectFactory *SideFactory(IAppDBObjectFactory *factory)
{
    // dynamic_cast yields null both for a factory of another type and for a null factory.
    return dynamic_cast<TDBObjectFactory *>(factory);
}

// The four conversions: command, caption, session kind, keys.
struct TWizardCommand {
    const char *name;
    const char *caption;
    const char *kind;
    QKeySequence keys;
};

// Conversion commands start a new wizard of their kind and carry Ctrl+1 to Ctrl+4.
const TWizardCommand kWizards[] = {
    {"actTableToTable", "Table To Table", "TableToTable", QKeySequence(Qt::CTRL | Qt::Key_1)},
    {"actQueryToTable", "Query To Table", "QueryToTable", QKeySequence(Qt::CTRL | Qt::Key_2)},
    {"actTablesToTables", "Tables To Tables", "TableSetToTableSet", QKeySequence(Qt::CTRL | Qt::Key_3)},
    {"actTablesToTable", "Similar Tables To 1 Table", "TableSetToTable", QKeySequence(Qt::CTRL | Qt::Key_4)},
};

// Session commands use the same kinds but open a saved session file, and have no shortcut.
const TWizardCommand kSessions[] = {
    {"actTableToTableSession", "Table To Table Session", "TableToTable", QKeySequence()},
    {"actQueryToTableSession", "Query To Table Session", "QueryToTable", QKeySequence()},
    {"actTablesToTablesSession", "Tables To Tables Session", "TableSetToTableSet", QKeySequence()},
    {"actTablesToTableSession", "Similar Tables To 1 Table Session", "TableSetToTable", QKeySequence()},
};

} // namespace

TMainForm::TMainForm(QObject *owner)
    : QMainWindow(qobject_cast<QWidget *>(owner))
{
    setObjectName(QStringLiteral("MainForm"));
    m_sourceFactory = SideFactory(DBGlobalStore::SourceDBObjectFactory());
    m_targetFactory = SideFactory(DBGlobalStore::DestDBObjectFactory());
    // Order matters. The layout creates the side views, the child area and the tab strip that
    // CreateChildren hands to the form manager. SetLoggedOnState uses the actions and
    // m_openSessionMenu, so it runs after the steps that create them.
    CreateLayout();
    CreateActions();
    CreateMenus();
    CreateToolBar();
    CreateChildren();
    SetLoggedOnState(false);
    setWindowTitle(QStringLiteral("Lumenbridge"));
    // The wizards' pages open their statements in this window's SQL windows.
    WizardServices::SetSqlWindowOpener([this](WizardServices::TSqlWindowSide side, const QString &sql) {
        // Maps the wizard's side onto TSide; every value other than Source goes to Target.
        OpenSqlWindowWithText(side == WizardServices::TSqlWindowSide::Source ? Source : Target, sql);
    });
    resize(1100, 720);
}

TMainForm::~TMainForm()
{
    WizardServices::SetSqlWindowOpener({});
    // Closes the child windows while the form manager still exists, before the members and the Qt
    // children are destroyed.
    if (m_formManager)
        m_formManager->CloseAllChildren();
}

TDBObjectFactory *TMainForm::Factory(TSide side) const
{
    // Any value other than Source selects the target.
    return side == Source ? m_sourceFactory : m_targetFactory;
}

TDBObjectView *TMainForm::ObjectView(TSide side) const
{
    return side == Source ? m_sourceView : m_targetView;
}

QAction *TMainForm::Action(const QString &objectName) const
{
    // Searches all descendants by object name and returns the first match, or null.
    return findChild<QAction *>(objectName);
}

void TMainForm::CreateLayout()
{
    auto *splitter = new QSplitter(Qt::Horizontal, this);
    splitter->setObjectName(QStringLiteral("splMain"));
    auto *panel = new QWidget(splitter);
    panel->setObjectName(QStringLiteral("pnlBg"));
    m_pgDBs = new QTabWidget(panel);
    m_pgDBs->setObjectName(QStringLiteral("pgDBs"));
    auto *panelLayout = new QVBoxLayout(panel);
    panelLayout->setContentsMargins(2, 2, 2, 2);
    panelLayout->addWidget(m_pgDBs);
    // The tree menus must exist before the side pages, because CreateSidePage hands them to the
    // views.
    m_sourceTreeMenu = new QMenu(this);
    m_sourceTreeMenu->setObjectName(QStringLiteral("pmSourceDBTree"));
    m_targetTreeMenu = new QMenu(this);
    m_targetTreeMenu->setObjectName(QStringLiteral("pmTargetDBTree"));
    CreateSidePage(Source, m_pgDBs);
    CreateSidePage(Target, m_pgDBs);

    auto *childSide = new QWidget(splitter);
    // The tab strip starts hidden while there are no child windows.
    m_pgcChild = new QTabBar(childSide);
    m_pgcChild->setObjectName(QStringLiteral("pgcChild"));
    m_pgcChild->setExpanding(false);
    m_pgcChild->setDocumentMode(true);
    m_pgcChild->setElideMode(Qt::ElideRight);
    m_pgcChild->hide();
    m_childArea = new QMdiArea(childSide);
    m_childArea->setObjectName(QStringLiteral("mdiChildren"));
    m_childArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_childArea->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    auto *childLayout = new QVBoxLayout(childSide);
    childLayout->setContentsMargins(0, 2, 2, 2);
    childLayout->setSpacing(0);
    childLayout->addWidget(m_pgcChild);
    // Stretch 1 gives the child area all the extra height below the strip.
    childLayout->addWidget(m_childArea, 1);

    splitter->addWidget(panel);
    splitter->addWidget(childSide);
    // Only the right side grows with the window; the left browser starts at 300 of the 1100-pixel
    // width.
    splitter->setStretchFactor(0, 0);
    splitter->setStretchFactor(1, 1);
    splitter->setSizes({300, 800});
    setCentralWidget(splitter);
    statusBar()->setObjectName(QStringLiteral("sbMain"));
}

QWidget *TMainForm::CreateSidePage(TSide side, QTabWidget *pages)
{
    // The prefix builds object names such as cbbSourceSchema and tvTargetDB.
    const QString prefix = side == Source ? QStringLiteral("Source") : QStringLiteral("Target");
    auto *page = new QWidget(pages);
    page->setObjectName(QStringLiteral("ts") + prefix + QStringLiteral("DB"));
    auto *label = new QLabel(QStringLiteral("&Schema"), page);
    label->setObjectName(QStringLiteral("lbl") + prefix + QStringLiteral("Schema"));
    auto *schemas = new QComboBox(page);
    schemas->setObjectName(QStringLiteral("cbb") + prefix + QStringLiteral("Schema"));
    schemas->setEnabled(false);
    schemas->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    schemas->setMinimumContentsLength(12);
    // The buddy makes the label's &Schema mnemonic move the focus to the combo box.
    label->setBuddy(schemas);
    auto *tree = new QTreeWidget(page);
    tree->setObjectName(QStringLiteral("tv") + prefix + QStringLiteral("DB"));
    // The selection stays visible when the tree loses the focus.
    QPalette palette = tree->palette();
    palette.setColor(QPalette::Inactive, QPalette::Highlight, palette.color(QPalette::Active, QPalette::Highlight));
    palette.setColor(QPalette::Inactive, QPalette::HighlightedText,
                     palette.color(QPalette::Active, QPalette::HighlightedText));
    tree->setPalette(palette);

    auto *row = new QHBoxLayout;
    row->addWidget(label);
    row->addWidget(schemas, 1);
    auto *layout = new QVBoxLayout(page);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addLayout(row);
    layout->addWidget(tree, 1);
    pages->addTab(page, side == Source ? QStringLiteral("Source DB") : QStringLiteral("Target DB"));

    QStyle *style = QApplication::style();
    // Five standard icons, passed to the view in this order.
    const QList<QIcon> images = {style->standardIcon(QStyle::SP_DriveHDIcon), style->standardIcon(QStyle::SP_DirIcon),
                                 style->standardIcon(QStyle::SP_DirLinkIcon), style->standardIcon(QStyle::SP_FileIcon),
                                 style->standardIcon(QStyle::SP_FileLinkIcon)};
    // Each side's view gets its own tree menu, and its view-data callback opens data for that same
    // side.
    auto *view = new TDBObjectView(tree, label, schemas, images, side == Source ? m_sourceTreeMenu : m_targetTreeMenu,
                                   this);
    view->SetViewDataCallback([this, side] { ViewTableData(side); });
    (side == Source ? m_sourceView : m_targetView) = view;
    return page;
}

QAction *TMainForm::NewAction(const QString &name, const QString &caption, const QKeySequence &keys)
{
    auto *action = new QAction(caption, this);
    action->setObjectName(name);
    // Shortcut and tooltip are set only when keys are given. For example, Logon's tooltip becomes
    // its caption followed by the native text of Ctrl+L in parentheses.
    if (!keys.isEmpty()) {
        action->setShortcut(keys);
        action->setToolTip(caption + QStringLiteral(" (") + keys.toString(QKeySequence::NativeText)
                           + QStringLiteral(")"));
    }
    return action;
}

void TMainForm::CreateActions()
{
    QStyle *style = QApplication::style();
    auto *logon = NewAction(QStringLiteral("actLogon"), QStringLiteral("&Logon"), QKeySequence(Qt::CTRL | Qt::Key_L));
    logon->setIcon(style->standardIcon(QStyle::SP_DialogYesButton));
    // Logon and Logoff run through UiGuard::Run, unlike most other commands here.
    connect(logon, &QAction::triggered, this, [this] { UiGuard::Run([this] { Logon(); }); });
    auto *logoff = NewAction(QStringLiteral("actLogoff"), QStringLiteral("Log&off"),
                             QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_L));
    logoff->setIcon(style->standardIcon(QStyle::SP_DialogNoButton));
    connect(logoff, &QAction::triggered, this, [this] { UiGuard::Run([this] { Logoff(); }); });
    // Each lambda captures its own copies of kind and caption, not the table entry.
    for (const TWizardCommand &command : kWizards) {
        auto *action = NewAction(QString::fromLatin1(command.name), QString::fromLatin1(command.caption), command.keys);
        const QString kind = QString::fromLatin1(command.kind);
        const QString caption = QString::fromLatin1(command.caption);
        connect(action, &QAction::triggered, this, [this, kind, caption] { StartWizard(kind, caption); });
    }
    for (const TWizardCommand &command : kSessions) {
        // An empty file name makes OpenSessionFile ask for the file.
        auto *action = NewAction(QString::fromLatin1(command.name), QString::fromLatin1(command.caption));
        const QString kind = QString::fromLatin1(command.kind);
        connect(action, &QAction::triggered, this, [this, kind] { OpenSessionFile(kind, QString()); });
    }
    connect(NewAction(QStringLiteral("actQuerySource"), QStringLiteral("Source DB Sql &Query"),
                      QKeySequence(Qt::CTRL | Qt::Key_E)),
            &QAction::triggered, this, [this] { OpenSqlQuery(Source); });
    connect(NewAction(QStringLiteral("actQueryTarget"), QStringLiteral("Target DB Sql Q&uery"),
                      QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_E)),
            &QAction::triggered, this, [this] { OpenSqlQuery(Target); });
    connect(NewAction(QStringLiteral("actOpenSourceSql"), QStringLiteral("Open Source Sql &File..."),
                      QKeySequence(Qt::CTRL | Qt::Key_O)),
            &QAction::triggered, this, [this] { AskAndOpenSqlFile(Source); });
    connect(NewAction(QStringLiteral("actOpenTargetSql"), QStringLiteral("Open Target Sql F&ile..."),
                      QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_O)),
            &QAction::triggered, this, [this] { AskAndOpenSqlFile(Target); });
    // m_dialogFactory is created later, in CreateChildren; the lambda dereferences it only when
    // the action fires.
    connect(NewAction(QStringLiteral("actCreateBatchFile"), QStringLiteral("Create &Batch File..."),
                      QKeySequence(Qt::CTRL | Qt::Key_B)),
            &QAction::triggered, this, [this] { m_dialogFactory->ShowBatchFileDialog(); });
    auto *exit = NewAction(QStringLiteral("actExit"), QStringLiteral("E&xit"), QKeySequence(Qt::CTRL | Qt::Key_Q));
    // Exit closes the window; SetLoggedOnState leaves it enabled in both states.
    connect(exit, &QAction::triggered, this, &QWidget::close);
    // Both view actions share a caption; the object name tells the side.
    connect(NewAction(QStringLiteral("actSourceViewTableData"), QStringLiteral("View Table Data")), &QAction::triggered,
            this, [this] { ViewTableData(Source); });
    connect(NewAction(QStringLiteral("actTargetViewTableData"), QStringLiteral("View Table Data")), &QAction::triggered,
            this, [this] { ViewTableData(Target); });
    connect(NewAction(QStringLiteral("actDatabaseInformation"), QStringLiteral("Database &Information..."),
                      QKeySequence(Qt::CTRL | Qt::Key_I)),
            &QAction::triggered, this, &TMainForm::ShowDatabaseInformation);
    // As with the batch file command, m_formManager is reached only when the action fires, after
    // CreateChildren has set it.
    connect(NewAction(QStringLiteral("actScheduledTasks"), QStringLiteral("&Scheduled Tasks...")), &QAction::triggered,
            this, [this] { m_formManager->ShowScheduledTasks(); });
    connect(NewAction(QStringLiteral("actSelectTask"), QStringLiteral("Select &Task..."), QKeySequence(Qt::CTRL | Qt::Key_T)),
            &QAction::triggered, this, &TMainForm::ShowStartDialog);
}
