// The summary and run pages: sessions opened into the wizard run from the
// run page against a SQLite or PostgreSQL source into SQLite; the rows that
// arrive, the progress bar's steps, Stop during a run, a failed row's
// message on the page, the items' grid of a many-to-many run with its
// coloured statuses, and the rows, errors and log-file choices.
#include "wizard/support/WizardDriver.h"

#include "db/DBLogon.h"
#include "db/DBObjectFactory.h"
#include "db/DBObjectFactoryStore.h"
#include "engine/ProgressConvertOutputer.h"
#include "session/ConvertMiscOptions.h"
#include "session/ConvertRowsSelectOptions.h"
#include "session/ConvertSession.h"
#include "session/SourceSetOptions.h"
#include "wizard/ConvertMiscController.h"
#include "wizard/RunPageViews.h"
#include "wizard/WizardLauncher.h"
#include "wizard/WizardServices.h"
#include "wizard/pages/ConvertDlg.h"
#include "wizard/pages/SummaryDlg.h"

#include <QApplication>
#include <QDate>
#include <QFileInfo>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>

using namespace wizardtest;

namespace {

// With LB_WIZARD_SHOTS naming a folder, a picture of the page after its run.
void ShootIfAsked(QWidget *page, const QString &name)
{
    // An unset or empty variable makes this a no-op, so ordinary runs write no files.
    const QString folder = qEnvironmentVariable("LB_WIZARD_SHOTS");
    if (folder.isEmpty())
        return;
    QDir().mkpath(folder);
    // For example, QT_SCALE_FACTOR=2 and name "Sqlite-table" give "run-x2-Sqlite-table.png" in the
    // folder; the result of save() is not checked.
    page->grab().save(folder + QStringLiteral("/run-x") + qEnvironmentVariable("QT_SCALE_FACTOR", QStringLiteral("1"))
                      + QLatin1Char('-') + name + QStringLiteral(".png"));
}

class RunPageTest : public WizardDatabaseTest
{
protected:
    // Adds rows to the source's orders table up to the id given.
    void FillOrdersUpTo(int lastId)
    {
        if (Sides->IsPostgres()) {
            Sides->Source->Execute(QStringLiteral("insert into orders select i, 'name ' || i, i * 3 "
                                                  "from generate_series(13, %1) as i")
                                       .arg(lastId));
            return;
        }
        // The SQLite branch counts from 13 to lastId with a recursive common table expression,
        // giving the same rows as the generate_series branch above.
        Sides->Source->Execute(QStringLiteral("insert into orders with recursive c(i) as (select 13 union all "
                                              "select i + 1 from c where i < %1) select i, 'name ' || i, i * 3 from c")
                                   .arg(lastId));
    }

    // Writes a "[Load]" line followed by each key, joined by CRLF with a trailing CRLF, as UTF-8,
    // into the side's folder. A failed open is reported through EXPECT_TRUE and the path is still
    // returned.
    QString WriteSession(const QString &name, const QStringList &keys)
    {
        const QString fileName = Sides->Path(name);
        QFile file(fileName);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write((QStringList{QStringLiteral("[Load]")} + keys).join(QStringLiteral("\r\n")).toUtf8() + "\r\n");
        return fileName;
    }

    // Builds a TableToTable session from the source's orders table into the given target table
    // with LoadType=0. Any extra keys, such as "ErrorsToAllow=50", are appended after the fixed
    // ones.
    QString TableSession(const QString &table, const QStringList &extra = {})
    {
        return WriteSession(QStringLiteral("orders.uld"),
                            QStringList{"ConvertType=TableToTable", "SourceType=Table", "DestType=Table",
                                        "SourceSchema=" + Sides->Source->Schema, "SourceTable=orders",
                                        "DestSchema=" + Sides->Target->Schema, "DestTable=" + table, "LoadType=0"}
                                + extra);
    }

    // Returns the count as text, or an empty string if the query gives no rows.
    QString TargetCount(const QString &table) const
    {
        const QStringList rows = Sides->Target->Rows(QStringLiteral("select count(*) from ") + table);
        return rows.value(0);
    }

    // Opens the file in its wizard and presses Next on the summary page.
    std::unique_ptr<TConvertWizard> OpenAndRun(const QString &fileName, const std::function<void()> &duringRun = {})
    {
        std::unique_ptr<TConvertWizard> wizard = WizardLauncher::OpenSessionFile(fileName);
        Settle();
        EXPECT_TRUE(wizard->SummaryPage()->isVisible());
        if (duringRun)
            QTimer::singleShot(0, duringRun);
        Click(wizard->SummaryPage(), "btnNext");
        EXPECT_TRUE(wizard->RunPage()->isVisible());
        return wizard;
    }

    // The text of the run page's message box, used as the failure message in most checks.
    static QString Output(TConvertWizard &wizard) { return wizard.RunPage()->memOutput->toPlainText(); }
};

TEST_P(RunPageTest, ATableRunsFromTheRunPageWithTheBarMovingInStepsOfAHundredthOfTheRows)
{
    // 12 existing rows plus 238 added gives 250 rows.
    FillOrdersUpTo(250);
    std::unique_ptr<TConvertWizard> wizard = WizardLauncher::OpenSessionFile(TableSession(QStringLiteral("orders")));
    Settle();
    auto *bar = Control<QProgressBar>(wizard->RunPage(), "pbConvert");
    QList<int> positions;
    // Each value the bar takes during the run is recorded in order, so the steps can be counted
    // afterwards.
    QObject::connect(bar, &QProgressBar::valueChanged, bar, [&positions](int value) { positions << value; });
    Click(wizard->SummaryPage(), "btnNext");

    EXPECT_EQ(TargetCount(QStringLiteral("orders")), QStringLiteral("250")) << Output(*wizard).toStdString();
    EXPECT_EQ(Sides->Target->Rows(QStringLiteral("select name, qty from orders where id = 250")),
              QStringList{QStringLiteral("name 250|750")});
    EXPECT_TRUE(Output(*wizard).startsWith(QStringLiteral("Converting..."))) << Output(*wizard).toStdString();
    EXPECT_TRUE(Output(*wizard).contains(QStringLiteral("250 records"))) << Output(*wizard).toStdString();
    EXPECT_EQ(bar->maximum(), 250);
    EXPECT_EQ(bar->value(), 250);
    EXPECT_EQ(Control<QLabel>(wizard->RunPage(), "lblPercent")->text(), QStringLiteral("100 %"));
    EXPECT_TRUE(Control<QLabel>(wizard->RunPage(), "lblMessage")->text().contains(QStringLiteral("Elapsed: ")));

    // 250 rows: every third row moves the bar, then the end moves it to 250.
    ASSERT_GE(positions.size(), 2);
    // The last recorded value is skipped because it is the end value, 250, which is not a multiple
    // of three.
    for (int i = 0; i + 1 < positions.size(); ++i)
        EXPECT_EQ(positions[i] % 3, 0) << "step " << i << " at " << positions[i];
    // Steps at 3, 6, …, 249 make 250 / 3 = 83 values, and the final move to 250 makes 84.
    EXPECT_EQ(positions.size(), 250 / 3 + 1) << "one step per three rows and the end";
    EXPECT_TRUE(wizard->RunPage()->btnClose->isEnabled()) << "idle after the run";
    EXPECT_FALSE(wizard->RunPage()->btnStop->isEnabled());
    ShootIfAsked(wizard->RunPage(), Kind() + QStringLiteral("-table"));
}

// Presses Stop on the run page that is converting, as soon as there is one.
void PressStopWhenRunning(std::shared_ptr<int> attempts)
{
    // Looks for a visible run page whose Stop button is enabled and clicks it. Until one appears,
    // it polls again 1 ms later and gives up once the shared counter reaches zero. The shared_ptr
    // keeps one counter across all the rescheduled lambdas.
    for (QWidget *window : QApplication::topLevelWidgets()) {
        auto *page = qobject_cast<TConvertDlg *>(window);
        if (page && page->isVisible() && page->btnStop->isEnabled()) {
            page->btnStop->click();
            return;
        }
    }
    if (--*attempts > 0)
        QTimer::singleShot(1, [attempts] { PressStopWhenRunning(attempts); });
}

TEST_P(RunPageTest, AConnectionLostBeforeTheRunIsOpenedAgainAndTheRunGoesAhead)
{
    std::unique_ptr<TConvertWizard> wizard = WizardLauncher::OpenSessionFile(TableSession(QStringLiteral("orders")));
    Settle();
    // The target's logon is dropped after the session is opened, so the run itself must reconnect
    // before it converts the 12 source rows.
    TDBLogon *targetLogon = DBObjectFactoryStore::DestDBObjectFactory()->GetLogon();
    ASSERT_NE(targetLogon, nullptr);
    targetLogon->Disconnect();
    ASSERT_FALSE(targetLogon->IsConnected());
    Click(wizard->SummaryPage(), "btnNext");
    EXPECT_TRUE(targetLogon->IsConnected());
    EXPECT_EQ(TargetCount(QStringLiteral("orders")), QStringLiteral("12")) << Output(*wizard).toStdString();
}

TEST_P(RunPageTest, StopEndsTheRunBeforeTheRestOfTheRowsAndSaysSo)
{
    // 60000 rows make the run long enough for the polling Stop to catch it while it is still
    // converting.
    FillOrdersUpTo(60000);
    QGuiApplication::setApplicationDisplayName(QStringLiteral("Lumenbridge"));
    std::unique_ptr<TConvertWizard> wizard = OpenAndRun(TableSession(QStringLiteral("orders")), [] {
        PressStopWhenRunning(std::make_shared<int>(5000));
    });
    // Number of rows that reached the target before the stop; it must be below the 60000 in the
    // source.
    const qint64 arrived = TargetCount(QStringLiteral("orders")).toLongLong();
    EXPECT_LT(arrived, 60000) << Output(*wizard).toStdString();
    EXPECT_TRUE(Output(*wizard).contains(QStringLiteral("Stopped"))) << Output(*wizard).toStdString();
    EXPECT_EQ(QGuiApplication::applicationDisplayName(), QStringLiteral("LumenbridgeConvert Stop"));
    EXPECT_FALSE(wizard->RunPage()->btnStop->isEnabled());
    EXPECT_TRUE(wizard->RunPage()->btnClose->isEnabled());
    // What was written before the stop is complete rows, not a torn batch.
    EXPECT_EQ(Sides->Target->Rows(QStringLiteral("select count(*) from orders where name = 'name ' || id")),
              QStringList{QString::number(arrived)});
}

TEST_P(RunPageTest, AFailedRowsMessageIsReadableOnTheRunPage)
{
    Sides->Target->Execute(QStringLiteral("create table small_orders (id integer, name varchar(40), "
                                          "qty integer check (qty < 30))"));
    // ErrorsToAllow=50 lets the run continue past the three rows the check rejects instead of
    // ending at the first failure.
    std::unique_ptr<TConvertWizard> wizard =
        OpenAndRun(TableSession(QStringLiteral("small_orders"), {QStringLiteral("ErrorsToAllow=50")}));
    // qty is 3 * id: ids 10, 11 and 12 break the check.
    EXPECT_EQ(TargetCount(QStringLiteral("small_orders")), QStringLiteral("9")) << Output(*wizard).toStdString();
    ShootIfAsked(wizard->RunPage(), Kind() + QStringLiteral("-failed-rows"));
    EXPECT_TRUE(Output(*wizard).contains(QStringLiteral("CHECK constraint failed"), Qt::CaseInsensitive))
        << Output(*wizard).toStdString();
    // The count of failed rows is reported in the messages alongside the database's own reason.
    EXPECT_TRUE(Output(*wizard).contains(QStringLiteral("3 rows can not convert."))) << Output(*wizard).toStdString();
    EXPECT_FALSE(Control<QLabel>(wizard->RunPage(), "lblNotify")->text().isEmpty());
}

TEST_P(RunPageTest, AManyToManyRunShowsEachItemsStatusInColourAndItsRows)
{
    // lines is recreated with a check on id so that part of its rows fail. The grid is then
    // expected to show status "Partly" and 2 rows for it.
    Sides->Target->Execute(QStringLiteral("drop table lines"));
    Sides->Target->Execute(QStringLiteral("create table lines (id integer check (id < 3), note varchar(40))"));
    // TableMaps holds one entry per item, separated by '|', each written as "-1;source;target".
    const QString fileName = WriteSession(
        QStringLiteral("all.ula"),
        {"ConvertType=TableSetToTableSet", "SourceType=TableSet", "DestType=TableSet",
         "SourceSchema=" + Sides->Source->Schema, "SelectedItems=orders,lines",
         "DestSchema=" + Sides->Target->Schema, "LoadType=Append", "TableMaps=-1;orders;orders|-1;lines;lines",
         "ErrorsToAllow=0"});
    std::unique_ptr<TConvertWizard> wizard = OpenAndRun(fileName);
    EXPECT_EQ(TargetCount(QStringLiteral("orders")), QStringLiteral("12")) << Output(*wizard).toStdString();

    auto *grid = Control<QTableWidget>(wizard->RunPage(), "grdItems");
    ASSERT_NE(grid, nullptr);
    ASSERT_EQ(grid->rowCount(), 2) << Output(*wizard).toStdString();
    struct TExpected
    {
        QString name;
        QString status;
        QColor colour;
        QString rows;
    };
    // Each row's expected name, status text, exact status text colour and rows cell, in the grid's
    // row order.
    const QList<TExpected> expected = {{"orders", "Success", QColor(0x00, 0x80, 0x00), "12"},
                                       {"lines", "Partly", QColor(0x80, 0x00, 0x80), "2"}};
    for (int row = 0; row < 2; ++row) {
        SCOPED_TRACE(row);
        EXPECT_EQ(grid->item(row, TItemGridView::NameColumn)->text(), expected[row].name);
        QTableWidgetItem *status = grid->item(row, TItemGridView::StatusColumn);
        ASSERT_NE(status, nullptr);
        EXPECT_EQ(status->text(), expected[row].status);
        EXPECT_EQ(status->foreground().color(), expected[row].colour);
        QTableWidgetItem *rows = grid->item(row, TItemGridView::RowsColumn);
        // A missing rows cell is compared as an empty string, so it fails against the expected
        // count instead of crashing.
        EXPECT_EQ(rows ? rows->text() : QString(), expected[row].rows);
    }
    EXPECT_TRUE(Output(*wizard).contains(QStringLiteral("CHECK constraint failed"), Qt::CaseInsensitive))
        << "the failed row's reason is in the messages";
    // The batch bar counts items, so two converted items give a maximum of 2.
    EXPECT_EQ(Control<QProgressBar>(wizard->RunPage(), "pbBatch")->maximum(), 2);
    ShootIfAsked(wizard->RunPage(), Kind() + QStringLiteral("-items"));
}

// The target windows the run page asks for, each answered with the rows
// its query gives on the target.
class TRecordedTargetViews
{
public:
    // Installs a query viewer that records each SQL text the run page asks to show and answers it
    // with that query's rows on the target. The target side is captured by reference, so it must
    // outlive this object.
    explicit TRecordedTargetViews(const sessiontest::TSessionSide &target)
    {
        WizardServices::SetTargetQueryViewer([this, &target](const QString &sql) {
            Queries << sql;
            Results << target.Rows(sql);
        });
    }
    // Clears the viewer with an empty function, so no later View call reaches this object after it
    // is gone.
    ~TRecordedTargetViews() { WizardServices::SetTargetQueryViewer({}); }

    // Queries and Results are parallel: Results[i] holds the rows of Queries[i].
    QStringList Queries;
    QList<QStringList> Results;
};

TEST_P(RunPageTest, ViewShowsTheTargetTableAfterTheRun)
{
    TRecordedTargetViews views(*Sides->Target);
    std::unique_ptr<TConvertWizard> wizard = OpenAndRun(TableSession(QStringLiteral("orders")));
    QPushButton *view = wizard->RunPage()->btnView;
    // The '&' is removed so a mnemonic in the button text does not affect the comparison.
    EXPECT_EQ(view->text().remove(QLatin1Char('&')), QStringLiteral("View"));
    ASSERT_TRUE(view->isEnabled());
    view->click();
    ASSERT_EQ(views.Queries.size(), 1);
    EXPECT_TRUE(views.Queries[0].startsWith(QStringLiteral("select * from "))) << views.Queries[0].toStdString();
    QStringList shown = views.Results[0];
    QStringList expected = Sides->Target->Rows(QStringLiteral("select id, name, qty from orders"));
    // Both lists are sorted because the order of "select * from" rows is not fixed.
    shown.sort();
    expected.sort();
    // The source's 12 orders rows.
    EXPECT_EQ(shown.size(), 12);
    EXPECT_EQ(shown, expected);
}

TEST_P(RunPageTest, ViewLastOfAManyToManyRunShowsTheLastItemsTable)
{
    TRecordedTargetViews views(*Sides->Target);
    const QString fileName = WriteSession(
        QStringLiteral("all.ula"),
        {"ConvertType=TableSetToTableSet", "SourceType=TableSet", "DestType=TableSet",
         "SourceSchema=" + Sides->Source->Schema, "SelectedItems=orders,lines",
         "DestSchema=" + Sides->Target->Schema, "LoadType=Append", "TableMaps=-1;orders;orders|-1;lines;lines"});
    std::unique_ptr<TConvertWizard> wizard = OpenAndRun(fileName);
    QPushButton *view = wizard->RunPage()->btnView;
    // A many-to-many run labels the button "View Last" and shows the table of the last item
    // converted.
    EXPECT_EQ(view->text(), QStringLiteral("View Last"));
    view->click();
    ASSERT_EQ(views.Queries.size(), 1) << Output(*wizard).toStdString();
    // Three rows from the lines item, the last item in the session's order.
    EXPECT_EQ(views.Results[0].size(), 3) << views.Queries[0].toStdString();
    EXPECT_TRUE(views.Results[0].contains(QStringLiteral("2|note 2"))) << views.Results[0].join(' ').toStdString();

    // The pages show the first source item again; a second run converts
    // both items anew and still ends on the last.
    const QStringList chosen = wizard->Session().SourceSetOptions().ItemNames();
    ASSERT_EQ(chosen.size(), 2);
    // After the run, the session's current source item is the first of the chosen items again.
    EXPECT_EQ(wizard->Session().GetSourceItemName(), chosen.front());
    Click(wizard->RunPage(), "btnBack");
    Click(wizard->SummaryPage(), "btnNext");
    EXPECT_EQ(TargetCount(QStringLiteral("orders")), QStringLiteral("24")) << Output(*wizard).toStdString();
    view->click();
    ASSERT_EQ(views.Queries.size(), 2);
    EXPECT_EQ(views.Results[1].size(), 6);
}

TEST_P(RunPageTest, RowsErrorsAndLogFileGoFromTheSummaryPageIntoTheRun)
{
    // 200 source rows, so skipping 20 and loading 100 stays inside the table.
    FillOrdersUpTo(200);
    const QString logFile = Sides->Path(QStringLiteral("run.log"));
    // Part mode with 100 rows, 20 skipped, 7 errors allowed and a log file; the summary page must
    // show each of these values.
    std::unique_ptr<TConvertWizard> wizard = WizardLauncher::OpenSessionFile(TableSession(
        QStringLiteral("orders"), {"LoadRowsType=Part", "LoadRows=100", "SkipRows=20", "ErrorsToAllow=7", "LogFile=" + logFile}));
    Settle();
    TSummaryDlg *summary = wizard->SummaryPage();
    EXPECT_EQ(Control<QComboBox>(summary, "cbbConvertRows")->currentText(), QStringLiteral("Part"));
    EXPECT_TRUE(Control<QSpinBox>(summary, "edtConvertRows")->isVisible());
    EXPECT_EQ(Control<QSpinBox>(summary, "edtConvertRows")->value(), 100);
    EXPECT_EQ(Control<QSpinBox>(summary, "edtSkipRows")->value(), 20);
    EXPECT_EQ(Control<QSpinBox>(summary, "edtErrorsToAllow")->value(), 7);
    EXPECT_EQ(Control<QLineEdit>(summary, "edtLogFile")->text(), logFile);

    ShootIfAsked(summary, Kind() + QStringLiteral("-summary-part"));
    Click(summary, "btnNext");
    EXPECT_EQ(TargetCount(QStringLiteral("orders")), QStringLiteral("100")) << Output(*wizard).toStdString();
    // Skipping 20 rows starts at id 21, and loading 100 rows ends at id 120.
    EXPECT_EQ(Sides->Target->Rows(QStringLiteral("select min(id), max(id) from orders")),
              QStringList{QStringLiteral("21|120")});
    QFile log(logFile);
    ASSERT_TRUE(log.open(QIODevice::ReadOnly)) << "the run wrote its log file";
    EXPECT_TRUE(QString::fromUtf8(log.readAll()).contains(QStringLiteral("100 records")));

    // Back to "All": no row count, the skip kept; the fields hide.
    Click(wizard->RunPage(), "btnBack");
    // Going back and choosing "All" hides the row count field and the skip label.
    Choose(summary, "cbbConvertRows", QStringLiteral("All"));
    EXPECT_FALSE(Control<QSpinBox>(summary, "edtConvertRows")->isVisible());
    EXPECT_FALSE(Control<QLabel>(summary, "lblSkipRows")->isVisible());
    // The target is emptied so the second run starts from an empty orders table.
    Sides->Target->Execute(QStringLiteral("delete from orders"));
    Click(summary, "btnNext");
    EXPECT_EQ(wizard->Session().RowsSelectOptions().LoadRowsType, QStringLiteral("All"));
    // Choosing "All" resets LoadRows to 0 while SkipRows and ErrorsToAllow keep their values.
    EXPECT_EQ(wizard->Session().RowsSelectOptions().LoadRows, 0);
    EXPECT_EQ(wizard->Session().RowsSelectOptions().SkipRows, 20);
    EXPECT_EQ(wizard->Session().MiscOptions().ErrorsToAllow, 7);
}

TEST_P(RunPageTest, ANewSessionLogsToTodaysFileAndAnUnwritableLogFileIsRefusedAndCleared)
{
    // A new wizard, not started; its summary page already holds a default log file path.
    std::unique_ptr<TConvertWizard> wizard = WizardLauncher::NewWizard(QStringLiteral("TableToTable"));
    auto *logFile = Control<QLineEdit>(wizard->SummaryPage(), "edtLogFile");
    // The default log file is named after today's date as year, month and day digits with a ".log"
    // extension, inside the application's folder.
    const QString expected = QStringLiteral("/Lumenbridge/") + QDate::currentDate().toString(QStringLiteral("yyyyMMdd"))
                             + QStringLiteral(".log");
    EXPECT_TRUE(logFile->text().endsWith(expected)) << logFile->text().toStdString();
    EXPECT_TRUE(QFileInfo(logFile->text()).dir().exists());
    EXPECT_TRUE(logFile->isReadOnly()) << "only the browse button fills it";

    const QString existing = Sides->Path(QStringLiteral("kept.log"));
    {
        QFile file(existing);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("earlier run\n");
    }
    // The edit is read-only to the user, but setText still runs the check. An existing file is
    // accepted and its contents are not changed.
    logFile->setText(existing);
    EXPECT_EQ(logFile->text(), existing);
    QFile kept(existing);
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), QByteArray("earlier run\n")) << "the check leaves an existing file as it was";

    // The folder does not exist, so the file cannot be created there.
    const QString unwritable = Sides->Path(QStringLiteral("no-such-folder/run.log"));
    // Clearing the messages makes the one message this check shows the only one counted.
    Messages().clear();
    logFile->setText(unwritable);
    EXPECT_TRUE(logFile->text().isEmpty());
    ASSERT_EQ(Messages().size(), 1);
    EXPECT_TRUE(Messages().front().startsWith(QStringLiteral("Can not create log file \"") + unwritable + "\": "))
        << Messages().front().toStdString();
    EXPECT_TRUE(Messages().front().endsWith(QStringLiteral(", please select another file.")));
    // The refused path leaves no file behind.
    EXPECT_FALSE(QFileInfo::exists(unwritable));
}

TEST_P(RunPageTest, ThePreviewShowsTenSourceRowsUnderTheTargetNamesAndHidesColumnsNotConverted)
{
    // The target columns have names other than the source's, so the preview must show the target
    // names.
    Sides->Target->Execute(QStringLiteral("create table renamed (x integer, y varchar(40), z integer)"));
    std::unique_ptr<TConvertWizard> wizard = WizardLauncher::OpenSessionFile(
        TableSession(QStringLiteral("renamed"), {"Columns=1|3", "MapColumns=1", "DestFields=x;integer;|z;integer;"}));
    Settle();
    auto *grid = Control<QTableWidget>(wizard->SummaryPage(), "grdPreview");
    ASSERT_NE(grid, nullptr);
    QStringList headers;
    for (int column = 0; column < grid->columnCount(); ++column)
        headers << (grid->horizontalHeaderItem(column) ? grid->horizontalHeaderItem(column)->text() : QString());
    // The unconverted column keeps its place in the grid with an empty header and is hidden.
    EXPECT_EQ(headers, QStringList({"x", "", "z"}));
    EXPECT_FALSE(grid->isColumnHidden(0));
    EXPECT_TRUE(grid->isColumnHidden(1)) << "name is not converted";
    EXPECT_FALSE(grid->isColumnHidden(2));
    ASSERT_EQ(grid->rowCount(), 10) << "twelve source rows, ten previewed";
    // The tenth row is id 10, whose qty is 30.
    EXPECT_EQ(grid->item(9, 0)->text(), QStringLiteral("10"));
    EXPECT_EQ(grid->item(9, 2)->text(), QStringLiteral("30"));
    ShootIfAsked(wizard->SummaryPage(), Kind() + QStringLiteral("-preview"));

    Click(wizard->SummaryPage(), "btnNext");
    // Sum of ids 1 to 12 is 78, qty sums to 3 × 78 = 234, and y is never written, so count(y) is
    // 0.
    EXPECT_EQ(Sides->Target->Rows(QStringLiteral("select count(*), sum(x), sum(z), count(y) from renamed")),
              QStringList{QStringLiteral("12|78|234|0")})
        << Output(*wizard).toStdString();
}

// The bar of a run too long for an int still ends at its maximum, and a
// run of 2,000,000 rows moves it every 100 rows.
TEST(RunPageViewsTest, TheBarScalesLongRunsAndStepsEveryHundredRowsOfTwoMillion)
{
    // The view is built with the bar alone and null for its other three widgets.
    QProgressBar bar;
    TProgressBarView view(&bar, nullptr, nullptr, nullptr);
    // Five billion exceeds an int, so the view must scale it down. The bar's maximum stays
    // positive, half the total maps to half the maximum, and the full total maps to the maximum.
    const qint64 huge = 5'000'000'000;
    view.SetBarMaximum(huge);
    view.SetBarPosition(huge / 2);
    EXPECT_GT(bar.maximum(), 0);
    EXPECT_EQ(bar.value(), bar.maximum() / 2);
    view.SetBarPosition(huge);
    EXPECT_EQ(bar.value(), bar.maximum());

    TProgressConvertOutputer outputer;
    outputer.Bind(&view, nullptr);
    TGUIProgressMonitor &monitor = outputer.Monitor();
    monitor.SetTotal(2'000'000);
    // The monitor's update interval comes from UpdateIntervalFor for a total of two million rows.
    monitor.SetUpdateInterval(TProgressConvertOutputer::UpdateIntervalFor(2'000'000));
    int steps = 0;
    QObject::connect(&bar, &QProgressBar::valueChanged, &bar, [&steps] { ++steps; });
    for (qint64 row = 1; row <= 1000; ++row)
        monitor.Progress(row);
    EXPECT_EQ(bar.maximum(), 2'000'000);
    EXPECT_EQ(bar.value(), 1000);
    // 1000 rows at one step per 100 rows give 10 steps and leave the bar at 1000.
    EXPECT_EQ(steps, 10);
}

} // namespace

// Each run-page test runs once with a SQLite and once with a PostgreSQL source.
INSTANTIATE_TEST_SUITE_P(Sources, RunPageTest, ::testing::Values("Sqlite", "Postgres"));
