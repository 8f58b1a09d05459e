#pragma once

#include <QMainWindow>
#include <memory>

class QAction;
class QComboBox;
class QLabel;
class QMdiArea;
class QMenu;
class QTabBar;
class QTabWidget;
class QToolButton;
class QTreeWidget;
class TDBConvertFormManager;
class TDBFacade;
class TDBObjectFactory;
class TDBObjectView;
class TDBToDBLogonForm;
class TDialogFactory;
class TSqlForm;
class TWorkspace;

// The main window: the object browsers of the source and the target on the
// left, the child windows (SQL windows) as tabs on the right, menus and a
// tool bar above. Logs on and off both sides and starts the tools.
class TMainForm : public QMainWindow
{
    Q_OBJECT

public:
    enum TSide { Source, Target };

    explicit TMainForm(QObject *owner = nullptr);
    ~TMainForm() override;

    // Whether showing the window runs Logon when a side is not connected
    // (the program does; tests drive the window themselves).
    void SetLogonOnShow(bool logonOnShow) { m_logonOnShow = logonOnShow; }

    // Shows the logon dialog; true when both sides are logged on afterwards.
    bool Logon();
    // Logs both sides off; false (and still logged on) when a side fails.
    bool Logoff();
    bool IsLoggedOn() const { return m_loggedOn; }

    // The commands of the window.
    void ViewTableData(TSide side);
    TSqlForm *OpenSqlQuery(TSide side);
    TSqlForm *OpenSqlFile(TSide side, const QString &fileName);
    TSqlForm *OpenSqlWindowWithText(TSide side, const QString &sql);
    void StartWizard(const QString &sessionKind, const QString &caption);
    void OpenSessionFile(const QString &sessionKind, const QString &fileName);
    void ShowDatabaseInformation();
    void ShowStartDialog();
    void OpenExceptionFile();

    TDBToDBLogonForm *LogonDialog() const { return m_logonDialog; }
    TDBObjectView *ObjectView(TSide side) const;
    TDBConvertFormManager *FormManager() const { return m_formManager.get(); }
    TWorkspace *Workspace() const { return m_workspace.get(); }
    TDialogFactory *DialogFactory() const { return m_dialogFactory.get(); }
    QAction *Action(const QString &objectName) const;
    // The kind name shown for the side: its connection's provider name.
    QString SideKind(TSide side) const;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void CreateLayout();
    QWidget *CreateSidePage(TSide side, QTabWidget *pages);
    void CreateActions();
    void CreateMenus();
    void CreateToolBar();
    void CreateChildren();
    QAction *NewAction(const QString &name, const QString &caption, const QKeySequence &keys = QKeySequence());
    QToolButton *MenuButton(const QString &name, const QString &hint, QMenu *menu, const QIcon &icon);
    void FillWindowMenu();
    void TileChildren(Qt::Orientation orientation);
    void SetLoggedOnState(bool loggedOn);
    void UpdateCaption();
    void AttachViews();
    void AskAndOpenSqlFile(TSide side);
    // The session file of the kind, asked for; empty when cancelled.
    QString AskSessionFile(const QString &sessionKind);
    QString SidePrefix(TSide side) const;
    TDBObjectFactory *Factory(TSide side) const;
    void StartUp();

    TDBObjectFactory *m_sourceFactory = nullptr;
    TDBObjectFactory *m_targetFactory = nullptr;
    TDBToDBLogonForm *m_logonDialog = nullptr;
    std::unique_ptr<TDialogFactory> m_dialogFactory;
    std::unique_ptr<TDBFacade> m_sourceFacade;
    std::unique_ptr<TDBFacade> m_targetFacade;
    std::unique_ptr<TDBConvertFormManager> m_formManager;
    std::unique_ptr<TWorkspace> m_workspace;
    TDBObjectView *m_sourceView = nullptr;
    TDBObjectView *m_targetView = nullptr;

    QTabWidget *m_pgDBs = nullptr;
    QTabBar *m_pgcChild = nullptr;
    QMdiArea *m_childArea = nullptr;
    QMenu *m_windowMenu = nullptr;
    QMenu *m_openSessionMenu = nullptr;
    QMenu *m_sourceTreeMenu = nullptr;
    QMenu *m_targetTreeMenu = nullptr;
    QList<QAction *> m_windowListActions;
    QList<QWidget *> m_loggedOnControls;
    bool m_loggedOn = false;
    bool m_logonOnShow = false;
    bool m_shownOnce = false;
};
