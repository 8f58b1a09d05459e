// A whole conversion as a user makes it: log on in the main window, start
// the one-table wizard from its command, choose the source table and an
// existing target table, run, look at the target table with View, close
// the wizard without saving; the rows are then in the target. The source
// is a SQLite file, the target SQLite or the PostgreSQL test server.
#include "app/ConvertGlobalStore.h"
#include "app/DBConvertGlobalStore.h"
#include "engine/DBConvertObjectFactory.h"
#include "db/access/DbQuery.h"
#include "session/DBToDBSessionObjectFactory.h"
#include "session/SessionClassInit.h"
#include "ui/CreateTableDlg.h"
#include "ui/DBConvertFormManager.h"
#include "ui/DBLogonForm.h"
#include "ui/DBToDBLogonForm.h"
#include "ui/MainForm.h"
#include "ui/QueryRowModel.h"
#include "ui/PanDBGrid.h"
#include "ui/SqlForm.h"
#include "ui/StartTaskDlg.h"
#include "ui/TargetQueryWindow.h"
#include "ui/support/UiSides.h"
#include "wizard/WizardServices.h"
#include "wizard/pages/ConvertDlg.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// With 300 rows, the sums checked later are 45150 for the ids and 90300 for qty.
constexpr int SourceRows = 300;

// The first visible modal window of that form name that the condition
// accepts gets the action.
void OnPage(const QString &formName, const std::function<void(QWidget *)> &action,
            const std::function<bool(QWidget *)> &ready = {})
{
    // An empty ready function accepts any window with the form name.
    uitest::OnModal(
        [formName, ready](QWidget *window) { return window->objectName() == formName && (!ready || ready(window)); },
        action);
}

void Choose(QWidget *page, const char *comboName, const QString &text)
{
    // A fatal assertion here returns only from this helper, and the calling handler goes on.
    auto *combo = page->findChild<QComboBox *>(QString::fromLatin1(comboName));
    ASSERT_NE(combo, nullptr) << comboName;
    const int index = combo->findText(text);
    ASSERT_GE(index, 0) << comboName << " lacks " << text.toStdString();
    combo->setCurrentIndex(index);
}

void Click(QWidget *page, const char *buttonName)
{
    // A missing button fails the test here and returns only from this helper.
    auto *button = page->findChild<QPushButton *>(QString::fromLatin1(buttonName));
    ASSERT_NE(button, nullptr) << buttonName;
    button->click();
}

// What the run page and the target window showed.
struct TSeen
{
    // Page object names in the order they were shown.
    QStringList pages;
    QString output;
    QString message;
    // The bar fields stay at -1 when the output page is never read.
    int barValue = -1;
    int barMaximum = -1;
    QString viewQuery;
    QString viewTitle;
    QString viewStatus;
    QStringList viewFirstRow;
    // QPointer becomes null once the window is deleted, which shows whether closing freed it.
    QPointer<TSqlForm> viewWindow;
    QString closeQuestion;
};

class WizardFromMainFormTest : public ::testing::TestWithParam<const char *>
{
protected:
    void SetUp() override
    {
        if (TargetIsPostgres())
            LB_REQUIRE_SERVER_ENV(uitest::PostgresVariables());
        // The source is always SQLite; the target kind is the test parameter.
        sides = std::make_unique<uitest::TUiSides>(QStringLiteral("Sqlite"), QString::fromLatin1(GetParam()));
        // Session classes are registered before the factories are published.
        RegisterSessionClasses();
        // As the program publishes them: readers and writers on the logons'
        // connections, and the session kinds.
        sourceConvert.SetConnection(sides->Source.GetConnection());
        destConvert.SetConnection(sides->Target.GetConnection());
        DBConvertGlobalStore::SetSourceConvertObjectFactory(&sourceConvert);
        DBConvertGlobalStore::SetDestConvertObjectFactory(&destConvert);
        ConvertGlobalStore::SetSessionObjectFactory(&sessions);
        // The recursive CTE generates ids 1 to 300, items "item i" and qty 2 × i.
        sourceFile = uitest::NewSqliteDatabase(
            folder.path(),
            {"create table orders(id integer primary key, item varchar(40), qty integer)",
             QStringLiteral("insert into orders with recursive c(i) as (select 1 union all select i + 1 from c "
                            "where i < %1) select i, 'item ' || i, i * 2 from c")
                 .arg(SourceRows)});
        // %1 is the schema followed by a dot for PostgreSQL, or empty for SQLite.
        const QString createTarget = QStringLiteral("create table %1orders_copy(id integer, item varchar(40), qty integer)");
        if (TargetIsPostgres()) {
            admin = uitest::PostgresConnection();
            // Id128 gives the uuid as bare hex digits, and ten of them make a schema name of its
            // own for each run, which TearDown drops with cascade.
            schema = QStringLiteral("lb_e2e_") + QUuid::createUuid().toString(QUuid::Id128).left(10);
            uitest::Execute(*admin, QStringLiteral("create schema ") + schema);
            uitest::Execute(*admin, createTarget.arg(schema + QLatin1Char('.')));
        } else {
            targetFile = uitest::NewSqliteDatabase(folder.path(), {createTarget.arg(QString())});
        }
        TCreateTableDlg::InstallAsTableDialog();
        TargetQueryWindow::Install();
        form = std::make_unique<TMainForm>();
        form->show();
    }

    void TearDown() override
    {
        // Teardown runs roughly in reverse of SetUp. The form goes first, then the viewer hook and
        // the published factories, then the sides whose connections the factories use, and the
        // schema last.
        form.reset();
        WizardServices::SetTargetQueryViewer({});
        ConvertGlobalStore::SetSessionObjectFactory(nullptr);
        DBConvertGlobalStore::SetSourceConvertObjectFactory(nullptr);
        DBConvertGlobalStore::SetDestConvertObjectFactory(nullptr);
        sides.reset();
        // admin exists only for a PostgreSQL target.
        if (admin)
            uitest::Execute(*admin, QStringLiteral("drop schema if exists %1 cascade").arg(schema));
    }

    bool TargetIsPostgres() const { return QLatin1String(GetParam()) == QLatin1String("Postgres"); }

    bool LogOn()
    {
        // Fills the source file and connects it, fills the target fields and connects it, then
        // connects the whole logon dialog.
        uitest::OnModal<TDBToDBLogonForm>([this](TDBToDBLogonForm *dialog) {
            dialog->SourceForm()->findChild<QLineEdit *>("edtDatabase")->setText(sourceFile);
            dialog->SourceForm()->findChild<QPushButton *>("btnConnect")->click();
            QWidget *target = dialog->DestForm();
            if (TargetIsPostgres()) {
                target->findChild<QLineEdit *>("edtServer")->setText(TTestServers::value("LB_PG_HOST"));
                target->findChild<QLineEdit *>("edtPort")->setText(TTestServers::value("LB_PG_PORT"));
                target->findChild<QLineEdit *>("edtDatabase")->setText(TTestServers::value("LB_PG_DATABASE"));
                target->findChild<QLineEdit *>("edtUsername")->setText(TTestServers::value("LB_PG_USER"));
                target->findChild<QLineEdit *>("edtPassword")->setText(TTestServers::value("LB_PG_PASSWORD"));
            } else {
                target->findChild<QLineEdit *>("edtDatabase")->setText(targetFile);
            }
            target->findChild<QPushButton *>("btnConnect")->click();
            // The handler is registered before the final Connect click, so a start-task dialog
            // that appears is rejected.
            uitest::OnModal<TStartTaskDlg>([](TStartTaskDlg *start) { start->reject(); });
            dialog->findChild<QPushButton *>("btConnect")->click();
        });
        // Logon shows the logon dialog, which the handler above answers; its result is the test's
        // success.
        return form->Logon();
    }

    QStringList TargetRows(const QString &sql) const
    {
        // For SQLite there is no admin connection, so one is opened on the target file and
        // destroyed when own goes out of scope.
        std::unique_ptr<TUniConnection> own;
        TDbConnection *connection = admin.get();
        if (!connection) {
            own = TDBObjectFactory::CreateConnection(QStringLiteral("Sqlite"));
            own->setDatabase(targetFile);
            own->open();
            connection = own.get();
        }
        TDbQuery query(connection);
        query.setSql(sql);
        query.open();
        QStringList rows;
        while (!query.eof()) {
            QStringList values;
            for (int i = 0; i < query.fieldCount(); ++i)
                values << query.text(i);
            // Values are joined with '|', for example "300|45150|90300".
            rows << values.join(QLatin1Char('|'));
            query.next();
        }
        return rows;
    }

    // On PostgreSQL the table lives in the run's own schema.
    QString TargetTable() const { return TargetIsPostgres() ? schema + QStringLiteral(".orders_copy") : "orders_copy"; }

    QTemporaryDir folder;
    std::unique_ptr<uitest::TUiSides> sides;
    TDBConvertObjectFactory sourceConvert;
    TDBConvertObjectFactory destConvert;
    TDBToDBSessionObjectFactory sessions;
    QString sourceFile;
    QString targetFile;
    std::unique_ptr<TUniConnection> admin;
    QString schema;
    std::unique_ptr<TMainForm> form;
    uitest::TRecordingReporter reports;
    uitest::TModalScope modalAnswers;
};

TEST_P(WizardFromMainFormTest, TableToTableRunsFromTheMainWindowAndItsRowsArriveInTheTarget)
{
    ASSERT_TRUE(LogOn());
    TSeen seen;

    // Handlers are registered before the wizard starts, and each one acts when its page appears as
    // a modal window.
    OnPage(QStringLiteral("OpenTableDlg"), [&seen](QWidget *page) {
        seen.pages << page->objectName();
        Choose(page, "cbbSourceTable", QStringLiteral("orders"));
        Click(page, "btnNext");
    });
    OnPage(QStringLiteral("SetTableDlg"), [this, &seen](QWidget *page) {
        seen.pages << page->objectName();
        if (TargetIsPostgres())
            Choose(page, "cbbDestSchema", schema);
        Choose(page, "cbbDestTable", QStringLiteral("orders_copy"));
        Click(page, "btnNext");
    });
    OnPage(QStringLiteral("PreviewSummaryDlg"), [&seen](QWidget *page) {
        seen.pages << page->objectName();
        // Runs the conversion before it returns.
        Click(page, "btnNext");
    });
    // The target window that View opens: read once its query has run.
    uitest::OnModal(
        [](QWidget *window) {
            // The window is only accepted once it has stopped running, so its query has finished
            // before it is read.
            auto *sqlForm = qobject_cast<TSqlForm *>(window);
            return sqlForm && !sqlForm->IsRunning();
        },
        [&seen](QWidget *window) {
            auto *sqlForm = qobject_cast<TSqlForm *>(window);
            seen.viewWindow = sqlForm;
            seen.viewQuery = sqlForm->SqlText();
            seen.viewTitle = sqlForm->windowTitle();
            seen.viewStatus = sqlForm->StatusText();
            // If there is no grid, the info text is appended to the status so a failing assertion
            // shows the error.
            if (sqlForm->ShowsGrid()) {
                TQueryRowModel *model = sqlForm->Grid()->Model();
                for (int column = 0; column < model->columnCount(); ++column)
                    seen.viewFirstRow << model->CellText(0, column);
            } else {
                seen.viewStatus += sqlForm->InfoText();
            }
            // When LB_WIZARD_SHOTS names a folder, a picture of the window is saved there.
            const QString shots = qEnvironmentVariable("LB_WIZARD_SHOTS");
            if (!shots.isEmpty()) {
                QDir().mkpath(shots);
                sqlForm->grab().save(shots + QStringLiteral("/view-target-window.png"));
            }
            // Closing lets btnView's click return, and seen.viewWindow then shows whether the
            // window was freed.
            sqlForm->close();
        });
    OnPage(
        QStringLiteral("OutputDlg"),
        [&seen](QWidget *window) {
            auto *page = qobject_cast<TConvertDlg *>(window);
            seen.pages << page->objectName();
            seen.output = page->memOutput->toPlainText();
            seen.message = page->findChild<QLabel *>("lblMessage")->text();
            seen.barValue = page->findChild<QProgressBar *>("pbConvert")->value();
            seen.barMaximum = page->findChild<QProgressBar *>("pbConvert")->maximum();
            // Returns when the target window has closed.
            page->btnView->click();
            // No is registered after View returns and before Close, so the close question is
            // recorded and the session is not saved.
            uitest::AnswerMessageBox(&seen.closeQuestion, QMessageBox::No);
            page->btnClose->click();
        },
        [](QWidget *window) {
            auto *page = qobject_cast<TConvertDlg *>(window);
            // The page is ready once Close is enabled and the output reports End Convert, meaning
            // the run has ended; qobject_cast skips other windows with that name.
            return page && page->btnClose->isEnabled() && page->memOutput->toPlainText().contains("End Convert");
        });

    // Returns when the wizard has closed.
    form->Action(QStringLiteral("actTableToTable"))->trigger();

    // Each wizard page appeared once, in this order.
    EXPECT_EQ(seen.pages, QStringList({"OpenTableDlg", "SetTableDlg", "PreviewSummaryDlg", "OutputDlg"}));
    EXPECT_TRUE(reports.Reports.isEmpty()) << reports.Reports.join('\n').toStdString() << "\n" << seen.output.toStdString();
    EXPECT_TRUE(seen.output.contains(QStringLiteral("%1 records").arg(SourceRows))) << seen.output.toStdString();
    EXPECT_TRUE(seen.message.contains(QStringLiteral("Elapsed: "))) << seen.message.toStdString();
    EXPECT_EQ(seen.barMaximum, SourceRows);
    EXPECT_EQ(seen.barValue, SourceRows);

    // 300 rows, ids summing to 300 × 301 / 2 = 45150, and qty twice that, 90300.
    EXPECT_EQ(TargetRows(QStringLiteral("select count(*), sum(id), sum(qty) from ") + TargetTable()),
              QStringList{QStringLiteral("%1|%2|%3").arg(SourceRows).arg(SourceRows * (SourceRows + 1) / 2)
                              .arg(SourceRows * (SourceRows + 1))});
    EXPECT_EQ(TargetRows(QStringLiteral("select item from ") + TargetTable() + " where id = 123"),
              QStringList{QStringLiteral("item 123")});

    // View: a target SQL window of its own with the table's rows, freed once
    // it was closed.
    EXPECT_TRUE(seen.viewQuery.startsWith(QStringLiteral("select * from "))) << seen.viewQuery.toStdString();
    EXPECT_TRUE(seen.viewQuery.contains(QStringLiteral("orders_copy"))) << seen.viewQuery.toStdString();
    EXPECT_TRUE(seen.viewTitle.startsWith(QStringLiteral("Target "))) << seen.viewTitle.toStdString();
    EXPECT_TRUE(seen.viewStatus.startsWith(QStringLiteral("%1 record(s)").arg(SourceRows)))
        << seen.viewStatus.toStdString();
    EXPECT_EQ(seen.viewFirstRow.size(), 3);
    // The window was deleted after closing, not merely hidden.
    EXPECT_TRUE(seen.viewWindow.isNull()) << "the target window is freed when closed";
    // The target window is not counted among the main window's pages.
    EXPECT_EQ(form->FormManager()->GetPageCount(), 0) << "not a page of the main window";

    EXPECT_TRUE(seen.closeQuestion.startsWith(QStringLiteral("Save changed session now?")))
        << seen.closeQuestion.toStdString();
}

// Each target kind runs the whole conversion from the same SQLite source.
INSTANTIATE_TEST_SUITE_P(Targets, WizardFromMainFormTest, ::testing::Values("Sqlite", "Postgres"));

} // namespace
