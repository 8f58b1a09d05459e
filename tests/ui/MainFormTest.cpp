/*
 * Drives the main window end to end over a new SQLite file and a PostgreSQL schema with a random
 * name, so runs never share target tables. SetUp creates both, installs TCreateTableDlg as the
 * table dialog and shows the form. TearDown destroys the form and sides, then drops the schema
 * through the separate admin connection. LogOn answers the logon dialog as a user would and
 * returns form->Logon(). ChooseTargetSchema must follow it before the target browser lists the
 * test schema. Node, Children and Select read and pick items in an object tree, whose first
 * top-level item holds Tables at child 0 and Views at child 1.
 */
#include "db/DBDictionary.h"
#include "db/access/DbQuery.h"
#include "ui/DBConvertFormManager.h"
#include "ui/DBLogonForm.h"
#include "ui/DBObjectView.h"
#include "ui/DBToDBLogonForm.h"
#include "ui/CreateTableDlg.h"
#include "ui/MainForm.h"
#include "ui/SqlForm.h"
#include "wizard/WizardServices.h"
#include "ui/StartTaskDlg.h"
#include "ui/support/UiSides.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTabBar>
#include <QTableWidget>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QToolButton>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace {

using uitest::TUiSides;

// The main window over an SQLite source and a PostgreSQL target whose test
// tables live in a schema of their own.
class MainFormTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        LB_REQUIRE_SERVER_ENV(uitest::PostgresVariables());
        sides = std::make_unique<TUiSides>(QStringLiteral("Sqlite"), QStringLiteral("Postgres"));
        // Two tables, a view over orders and one row. The browser expectations below rely on
        // exactly these names.
        sqliteFile = uitest::NewSqliteDatabase(
            folder.path(), {"create table orders(id integer primary key, item text)",
                            "create table customers(id integer primary key)", "create view v_orders as select * from orders",
                            "insert into orders values (1, 'lamp')"});
        admin = uitest::PostgresConnection();
        // 'lb_ui_' followed by the first ten hex digits of a new UUID, which keeps each run's
        // schema apart.
        schema = QStringLiteral("lb_ui_") + QUuid::createUuid().toString(QUuid::Id128).left(10);
        // v_items depends on items, so the server refuses to drop items alone. scratch has no
        // dependents and can be dropped.
        uitest::Execute(*admin, QStringLiteral("create schema %1; create table %1.items(id int primary key); "
                                               "create view %1.v_items as select * from %1.items; create table %1.scratch(id int)")
                                    .arg(schema));
        // Installed before the form is built. The create and view-structure commands then open the
        // TCreateTableDlg that the tests answer.
        TCreateTableDlg::InstallAsTableDialog();
        form = std::make_unique<TMainForm>();
        form->show();
    }

    void TearDown() override
    {
        // The form and sides go first, then cascade drops the schema and everything in it. admin
        // is checked because SetUp can stop before it is set.
        form.reset();
        sides.reset();
        if (admin)
            uitest::Execute(*admin, QStringLiteral("drop schema if exists %1 cascade").arg(schema));
    }

    // Logs on through the dialog as a user would; closes the start dialog
    // when it comes and counts it.
    bool LogOn()
    {
        // Fills and connects both pages in turn. The start-dialog answer is queued before the
        // dialog's own OK is pressed; it rejects that dialog and counts it in startDialogs.
        uitest::OnModal<TDBToDBLogonForm>([this](TDBToDBLogonForm *dialog) {
            dialog->SourceForm()->findChild<QLineEdit *>("edtDatabase")->setText(sqliteFile);
            dialog->SourceForm()->findChild<QPushButton *>("btnConnect")->click();
            QWidget *target = dialog->DestForm();
            target->findChild<QLineEdit *>("edtServer")->setText(TTestServers::value("LB_PG_HOST"));
            target->findChild<QLineEdit *>("edtPort")->setText(TTestServers::value("LB_PG_PORT"));
            target->findChild<QLineEdit *>("edtDatabase")->setText(TTestServers::value("LB_PG_DATABASE"));
            target->findChild<QLineEdit *>("edtUsername")->setText(TTestServers::value("LB_PG_USER"));
            target->findChild<QLineEdit *>("edtPassword")->setText(TTestServers::value("LB_PG_PASSWORD"));
            target->findChild<QPushButton *>("btnConnect")->click();
            uitest::OnModal<TStartTaskDlg>([this](TStartTaskDlg *start) {
                ++startDialogs;
                start->reject();
            });
            dialog->findChild<QPushButton *>("btConnect")->click();
        });
        return form->Logon();
    }

    void ChooseTargetSchema() const
    {
        auto *schemas = form->findChild<QComboBox *>("cbbTargetSchema");
        // findText gives -1 when the schema is not offered. That leaves no current item, so the
        // assertion fails on the empty text.
        schemas->setCurrentIndex(schemas->findText(schema));
        ASSERT_EQ(schemas->currentText(), schema);
    }

    static QStringList Children(QTreeWidgetItem *node)
    {
        // Returns an empty list for a null node, so a missing folder shows up as a failed
        // comparison.
        QStringList names;
        for (int i = 0; node && i < node->childCount(); ++i)
            names << node->child(i)->text(0);
        return names;
    }

    // The node of the object under "Tables" (0) or "Views" (1).
    static QTreeWidgetItem *Node(QTreeWidget *tree, int folder, const QString &name)
    {
        // Null when the tree has no root, the folder is missing, or no child bears that name.
        QTreeWidgetItem *root = tree->topLevelItem(0);
        QTreeWidgetItem *parent = root ? root->child(folder) : nullptr;
        for (int i = 0; parent && i < parent->childCount(); ++i) {
            if (parent->child(i)->text(0) == name)
                return parent->child(i);
        }
        return nullptr;
    }

    static void Select(QTreeWidget *tree, QTreeWidgetItem *node)
    {
        ASSERT_NE(node, nullptr);
        // Sets the current item and also selects it. Later, clearSelection alone is enough for
        // DropTable to find nothing selected.
        tree->setCurrentItem(node);
        node->setSelected(true);
    }

    QTreeWidget *Tree(TMainForm::TSide side) const { return form->ObjectView(side)->Tree(); }

    bool TargetTableExists(const QString &table) const
    {
        // Asks information_schema through the admin connection, independent of the form's own one.
        // A schema and a name match at most one row, so the count is 0 or 1.
        TDbQuery query(admin.get());
        query.setSql(QStringLiteral("select count(*) from information_schema.tables where table_schema = '%1' and "
                                    "table_name = '%2'")
                         .arg(schema, table));
        query.open();
        return query.text(0) != QLatin1String("0");
    }

    QTemporaryDir folder;
    std::unique_ptr<TUiSides> sides;
    QString sqliteFile;
    std::unique_ptr<TUniConnection> admin;
    QString schema;
    std::unique_ptr<TMainForm> form;
    uitest::TRecordingReporter reports;
    uitest::TModalScope modalAnswers;
    int startDialogs = 0;
};

TEST_F(MainFormTest, LogonEnablesTheCommandsAndFillsBothBrowsersLogoffTakesItBack)
{
    // Before logon only Logon and Exit are enabled; every command that needs a connection is off.
    EXPECT_TRUE(form->Action("actLogon")->isEnabled());
    EXPECT_TRUE(form->Action("actExit")->isEnabled());
    for (const char *name : {"actLogoff", "actTableToTable", "actQuerySource", "actCreateBatchFile", "actDatabaseInformation"})
        EXPECT_FALSE(form->Action(name)->isEnabled()) << name;
    EXPECT_FALSE(form->findChild<QToolButton *>("btnExport")->isEnabled());

    ASSERT_TRUE(LogOn()) << reports.Reports.join("\n").toStdString();
    EXPECT_TRUE(form->IsLoggedOn());
    EXPECT_FALSE(form->Action("actLogon")->isEnabled());
    for (const char *name : {"actLogoff", "actTableToTable", "actQuerySource", "actCreateBatchFile"})
        EXPECT_TRUE(form->Action(name)->isEnabled()) << name;
    EXPECT_TRUE(form->findChild<QToolButton *>("btnExport")->isEnabled());
    auto *pages = form->findChild<QTabWidget *>("pgDBs");
    EXPECT_EQ(pages->tabText(0), "SQLite (Source)");
    EXPECT_EQ(pages->tabText(1), "PostgreSQL (Target)");
    // The title names both sides, source first.
    EXPECT_TRUE(form->windowTitle().startsWith("Lumenbridge -- Source SQLite: ")) << form->windowTitle().toStdString();
    EXPECT_TRUE(form->windowTitle().contains("  Target PostgreSQL: ")) << form->windowTitle().toStdString();
    // The start dialog appears on the first logon.
    EXPECT_EQ(startDialogs, 1);

    QTreeWidget *source = Tree(TMainForm::Source);
    ASSERT_EQ(source->topLevelItemCount(), 1);
    EXPECT_EQ(Children(source->topLevelItem(0)), QStringList({"Tables", "Views"}));
    // Tables are listed in name order: customers before orders.
    EXPECT_EQ(Children(source->topLevelItem(0)->child(0)), QStringList({"customers", "orders"}));
    EXPECT_EQ(Children(source->topLevelItem(0)->child(1)), QStringList({"v_orders"}));

    ChooseTargetSchema();
    QTreeWidget *target = Tree(TMainForm::Target);
    EXPECT_EQ(target->topLevelItem(0)->text(0), schema);
    EXPECT_EQ(Children(target->topLevelItem(0)->child(0)), QStringList({"items", "scratch"}));
    EXPECT_EQ(Children(target->topLevelItem(0)->child(1)), QStringList({"v_items"}));

    // A view is no table: Drop and View Struct are off, View Data stays on.
    TDBObjectView *view = form->ObjectView(TMainForm::Target);
    // On a view, GetSelectedObject gives its name but GetSelectedTable gives an empty string, and
    // only View Data stays enabled.
    Select(target, Node(target, 1, "v_items"));
    EXPECT_FALSE(view->DropTableAction()->isEnabled());
    EXPECT_FALSE(view->ViewTableStructAction()->isEnabled());
    EXPECT_TRUE(view->ViewTableDataAction()->isEnabled());
    EXPECT_EQ(view->GetSelectedObject(), "v_items");
    EXPECT_EQ(view->GetSelectedTable(), "");

    // A query window is opened so the logoff can be seen closing it along with both connections.
    form->OpenSqlQuery(TMainForm::Source);
    ASSERT_EQ(form->FormManager()->GetPageCount(), 1);
    ASSERT_TRUE(form->Logoff());
    EXPECT_EQ(form->windowTitle(), "Lumenbridge -- Not Logged On");
    EXPECT_FALSE(sides->Source.IsConnected());
    EXPECT_FALSE(sides->Target.IsConnected());
    EXPECT_EQ(source->topLevelItemCount(), 0);
    EXPECT_EQ(form->FormManager()->GetPageCount(), 0);
    EXPECT_TRUE(form->Action("actLogon")->isEnabled());
    EXPECT_FALSE(form->Action("actQuerySource")->isEnabled());
    EXPECT_FALSE(view->RefreshAction()->isEnabled());

    // A second logon in the run: no start dialog, and the browser's five
    // items are in the popup once (then a separator and the four conversions).
    ASSERT_TRUE(LogOn());
    EXPECT_EQ(startDialogs, 1);
    auto *popup = form->findChild<QMenu *>("pmSourceDBTree");
    // Five browser items, one separator and four conversions, with Refresh first. The second logon
    // must not add a second set.
    EXPECT_EQ(popup->actions().size(), 5 + 1 + 4);
    EXPECT_EQ(popup->actions().first()->text(), "Refresh");
}

TEST_F(MainFormTest, DropTableAsksFirstAndDropsOnlyOnOk)
{
    ASSERT_TRUE(LogOn());
    ChooseTargetSchema();
    QTreeWidget *target = Tree(TMainForm::Target);
    TDBObjectView *view = form->ObjectView(TMainForm::Target);

    QString question;
    // Answering Cancel keeps both the table on the server and its node in the tree.
    Select(target, Node(target, 0, "scratch"));
    EXPECT_TRUE(view->DropTableAction()->isEnabled());
    uitest::AnswerMessageBox(&question, QMessageBox::Cancel);
    view->DropTableAction()->trigger();
    EXPECT_EQ(question, "Drop table scratch?");
    EXPECT_TRUE(TargetTableExists("scratch"));
    ASSERT_NE(Node(target, 0, "scratch"), nullptr);

    Select(target, Node(target, 0, "scratch"));
    uitest::AnswerMessageBox(&question, QMessageBox::Ok);
    view->DropTableAction()->trigger();
    EXPECT_FALSE(TargetTableExists("scratch"));
    EXPECT_EQ(Node(target, 0, "scratch"), nullptr);
    EXPECT_TRUE(reports.Reports.isEmpty()) << reports.Reports.join("\n").toStdString();

    // A drop the server refuses (a view depends on the table) is reported;
    // the table and its node stay.
    Select(target, Node(target, 0, "items"));
    uitest::AnswerMessageBox(&question, QMessageBox::Ok);
    view->DropTableAction()->trigger();
    ASSERT_EQ(reports.Reports.size(), 1);
    EXPECT_TRUE(reports.Reports.first().contains("v_items")) << reports.Reports.first().toStdString();
    EXPECT_TRUE(TargetTableExists("items"));
    EXPECT_NE(Node(target, 0, "items"), nullptr);

    // With nothing selected the command says so.
    target->clearSelection();
    QString message;
    uitest::AnswerMessageBox(&message);
    // Called directly with nothing selected, so only the message is expected and nothing is
    // dropped.
    view->DropTable();
    EXPECT_EQ(message, "Please select a table.");

    // The source side drops from its SQLite file the same way.
    QTreeWidget *source = Tree(TMainForm::Source);
    // The source drop asks the same question and removes customers, leaving orders in the Tables
    // folder.
    Select(source, Node(source, 0, "customers"));
    uitest::AnswerMessageBox(&question, QMessageBox::Ok);
    form->ObjectView(TMainForm::Source)->DropTableAction()->trigger();
    EXPECT_EQ(question, "Drop table customers?");
    EXPECT_EQ(Children(source->topLevelItem(0)->child(0)), QStringList({"orders"}));
}

TEST_F(MainFormTest, CreateTableFromTheBrowserAppearsInItAndItsStructureShowsReadOnly)
{
    ASSERT_TRUE(LogOn());
    ChooseTargetSchema();
    QStringList messages;
    // The queued code names the table, adds one integer column and confirms. It rejects the dialog
    // only if Confirm left it open, so the test never waits on it. Messages are collected for the
    // failure output.
    uitest::OnModal<TCreateTableDlg>([&](TCreateTableDlg *dialog) {
        dialog->SetMessageHandler([&](const QString &text) { messages << text; });
        dialog->SetSqlMessageHandler([&](const QString &text, const QString &) { messages << text; });
        dialog->SetTableName("made_here");
        dialog->InsertColumn();
        auto *columns = dialog->findChild<QTableWidget *>("grdColumns");
        const int row = columns->currentRow();
        columns->item(row, TCreateTableDlg::colName)->setText("id");
        columns->item(row, TCreateTableDlg::colType)->setText("integer");
        dialog->Confirm();
        if (dialog->isVisible())
            dialog->reject();
    });
    // The create command opens the dialog answered above. The new table must then exist in the
    // schema and appear in the tree.
    form->ObjectView(TMainForm::Target)->CreateTableAction()->trigger();
    EXPECT_TRUE(TargetTableExists("made_here")) << messages.join("; ").toStdString();
    QTreeWidget *target = Tree(TMainForm::Target);
    ASSERT_NE(Node(target, 0, "made_here"), nullptr);

    bool readOnly = false;
    QString firstColumn;
    Select(target, Node(target, 0, "made_here"));
    // View Struct opens the same dialog class read-only and lists the column just created.
    uitest::OnModal<TCreateTableDlg>([&](TCreateTableDlg *dialog) {
        readOnly = dialog->IsReadOnly();
        auto *columns = dialog->findChild<QTableWidget *>("grdColumns");
        if (columns->rowCount() > 0)
            firstColumn = columns->item(0, TCreateTableDlg::colName)->text();
        dialog->reject();
    });
    form->ObjectView(TMainForm::Target)->ViewTableStructAction()->trigger();
    EXPECT_TRUE(readOnly);
    EXPECT_EQ(firstColumn, "id");
    EXPECT_TRUE(reports.Reports.isEmpty()) << reports.Reports.join("\n").toStdString();
}

TEST_F(MainFormTest, ViewTableDataOpensAChildWindowPerObjectAndLogoffClosesThem)
{
    ASSERT_TRUE(LogOn());
    QTreeWidget *source = Tree(TMainForm::Source);
    auto *strip = form->findChild<QTabBar *>("pgcChild");
    EXPECT_FALSE(strip->isVisible());

    // A folder is no table or view.
    Select(source, source->topLevelItem(0)->child(0));
    QString message;
    uitest::AnswerMessageBox(&message);
    form->ViewTableData(TMainForm::Source);
    EXPECT_EQ(message, "Please select a SQLite table or view.");
    EXPECT_EQ(form->FormManager()->GetPageCount(), 0);

    Select(source, Node(source, 1, "v_orders"));
    form->Action("actSourceViewTableData")->trigger();
    ASSERT_EQ(form->FormManager()->GetPageCount(), 1);
    // The data window runs select * over the view's qualified name, and the same statement follows
    // 'Source SQLite: ' in its tab caption.
    const QString sql = "select * from " + sides->Source.GetDictionary()->QualifiedName(
                                               form->ObjectView(TMainForm::Source)->GetSchema(), "v_orders");
    EXPECT_EQ(strip->tabText(0), "Source SQLite: " + sql);
    EXPECT_TRUE(strip->isVisible());
    auto *sqlForm = form->findChild<TSqlForm *>();
    ASSERT_NE(sqlForm, nullptr);
    EXPECT_EQ(sqlForm->SqlText(), sql);

    // A query window for the target gets the caption 'Target PostgreSQL: Query' and becomes
    // current at index 1.
    form->OpenSqlQuery(TMainForm::Target);
    ASSERT_EQ(form->FormManager()->GetPageCount(), 2);
    EXPECT_EQ(strip->tabText(1), "Target PostgreSQL: Query");
    EXPECT_EQ(strip->currentIndex(), 1);

    ASSERT_TRUE(form->Logoff());
    EXPECT_EQ(form->FormManager()->GetPageCount(), 0);
    EXPECT_FALSE(strip->isVisible());
    EXPECT_EQ(form->findChild<TSqlForm *>(), nullptr);
}

TEST_F(MainFormTest, TheWizardsOpenTheirStatementsInTheMainWindowsSqlWindows)
{
    ASSERT_TRUE(LogOn());
    ASSERT_TRUE(WizardServices::CanOpenSqlWindow()) << "the main window installs the opener";
    auto *strip = form->findChild<QTabBar *>("pgcChild");
    // The request goes through WizardServices to the main window, which opens a target SQL window
    // whose caption and text are the statement itself.
    WizardServices::OpenSqlWindow(WizardServices::TSqlWindowSide::Target, "select count(1) from items");
    ASSERT_EQ(form->FormManager()->GetPageCount(), 1);
    EXPECT_EQ(strip->tabText(0), "Target PostgreSQL: select count(1) from items");
    auto *sqlForm = form->findChild<TSqlForm *>();
    ASSERT_NE(sqlForm, nullptr);
    EXPECT_EQ(sqlForm->SqlText(), "select count(1) from items");
}

TEST_F(MainFormTest, ALostConnectionIsReportedAndTheWindowStaysUsable)
{
    ASSERT_TRUE(LogOn());
    ChooseTargetSchema();
    // Reads the backend pid of the form's target connection. A superuser then ends that backend,
    // so the connection's next use fails.
    TDbQuery pid(sides->Target.GetConnection());
    pid.setSql("select pg_backend_pid()");
    pid.open();
    const QString backend = pid.text(0);
    pid.close();
    auto superuser =
        uitest::PostgresConnection(TTestServers::value("LB_PG_ADMIN_USER"), TTestServers::value("LB_PG_ADMIN_PASSWORD"));
    uitest::Execute(*superuser, "select pg_terminate_backend(" + backend + ")");

    // Refreshing over the ended connection must raise at least one report.
    form->ObjectView(TMainForm::Target)->RefreshAction()->trigger();
    ASSERT_FALSE(reports.Reports.isEmpty());

    // The window still answers: log off and on again, and the browser is back.
    ASSERT_TRUE(form->Logoff());
    ASSERT_TRUE(LogOn()) << reports.Reports.join("\n").toStdString();
    ChooseTargetSchema();
    EXPECT_EQ(Children(Tree(TMainForm::Target)->topLevelItem(0)->child(0)), QStringList({"items", "scratch"}));
}

} // namespace
