// The source pages driven as a user drives them, against a SQLite source
// and the PostgreSQL test server: the table, query and table-set pages with
// their lists from the source dictionary, sample rows, "Show Views", select
// all and none with the filter, the validation messages and Next and Back.
#include "wizard/support/WizardDriver.h"
#include "session/ConvertSession.h"
#include "session/NItemSourceSetOptions.h"
#include "session/SourceOptions.h"
#include "session/SourceSetOptions.h"
#include "app/ErrorReporter.h"
#include "session/TableSourceOptions.h"
#include "wizard/1To1Wizard.h"
#include "wizard/NTo1Wizard.h"
#include "wizard/WizardLauncher.h"
#include "wizard/pages/WizardDlg.h"

#include <QCheckBox>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>

using namespace wizardtest;

namespace {

// Builds one label per column for Qt::Horizontal, or one per row for Qt::Vertical. A missing
// header item adds an empty string, so the list length always equals the count. For example, a
// grid of ten rows numbered from 1 yields "1" through "10".
QStringList HeaderLabels(QTableWidget *grid, Qt::Orientation orientation)
{
    QStringList labels;
    const int count = orientation == Qt::Horizontal ? grid->columnCount() : grid->rowCount();
    for (int i = 0; i < count; ++i) {
        QTableWidgetItem *item =
            orientation == Qt::Horizontal ? grid->horizontalHeaderItem(i) : grid->verticalHeaderItem(i);
        labels << (item ? item->text() : QString());
    }
    return labels;
}

// Returns the text in column 1 of each row. When requested, it skips rows whose column-0 check box
// is not Checked, or rows the filter has hidden. The two filters combine. Every row must carry
// items in columns 0 and 1.
QStringList RowNames(QTableWidget *grid, bool onlyChecked = false, bool onlyVisible = false)
{
    QStringList names;
    for (int row = 0; row < grid->rowCount(); ++row) {
        if (onlyChecked && grid->item(row, 0)->checkState() != Qt::Checked)
            continue;
        if (onlyVisible && grid->isRowHidden(row))
            continue;
        names << grid->item(row, 1)->text();
    }
    return names;
}

// This is the parameterized fixture with Sides and Messages. The instantiation below runs each
// test once with "Sqlite" and once with "Postgres" as the source kind.
class SourcePagesTest : public WizardDatabaseTest
{
};

} // namespace

TEST_P(SourcePagesTest, TablePageListsTablesShowsTenSampleRowsAndFollowsShowViews)
{
    std::unique_ptr<TConvertWizard> wizard = WizardLauncher::NewWizard(QStringLiteral("TableToTable"));
    auto *oneToOne = dynamic_cast<T1To1Wizard *>(wizard.get());
    ASSERT_NE(oneToOne, nullptr);
    // Settle after Start lets the queued show events run before any isVisible check.
    wizard->Start();
    Settle();
    TWizardDlg *page = oneToOne->SourcePage();
    ASSERT_EQ(page->objectName(), QStringLiteral("OpenTableDlg"));
    EXPECT_TRUE(page->isVisible());
    EXPECT_FALSE(page->btnBack->isVisible()) << "the first page has no Back";
    EXPECT_EQ(page->windowTitle(), QStringLiteral("Source"));
    // The step list has four entries, and the source step is the current one.
    EXPECT_EQ(page->StepList()->count(), 4);
    EXPECT_EQ(page->StepList()->currentRow(), 0);

    // The list is sorted because the test does not rely on dictionary order. order_names is absent
    // because views start hidden.
    QStringList tables = Items(page, "cbbSourceTable");
    tables.sort();
    EXPECT_EQ(tables, QStringList({"empty_one", "lines", "orders"})) << "tables only, views hidden";

    // Next with no table chosen must leave the wizard on this page and add exactly this message.
    Click(page, "btnNext");
    EXPECT_EQ(Messages(), QStringList({"choice or input table name"}));
    EXPECT_TRUE(page->isVisible());
    EXPECT_FALSE(wizard->DestPage()->isVisible());

    ASSERT_TRUE(Choose(page, "cbbSourceTable", QStringLiteral("orders")));
    auto *grid = Control<QTableWidget>(page, "grdData");
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(HeaderLabels(grid, Qt::Horizontal), QStringList({"id", "name", "qty"}));
    // orders holds 12 rows, but only the first ten are sampled, and their vertical headers count
    // from 1.
    EXPECT_EQ(HeaderLabels(grid, Qt::Vertical), QStringList({"1", "2", "3", "4", "5", "6", "7", "8", "9", "10"}))
        << "twelve rows, ten shown, numbered from 1";
    // Row 9 is the tenth inserted row, so its name is 'name 10'. Row 0 has qty 1 * 3 = 3.
    EXPECT_EQ(grid->item(9, 1)->text(), QStringLiteral("name 10"));
    EXPECT_EQ(grid->item(0, 2)->text(), QStringLiteral("3"));
    // The cast relies on a TableToTable session holding table source options.
    auto &source = static_cast<TTableSourceOptions &>(*wizard->Session().SourceSetOptions().GetSourceOptions());
    EXPECT_EQ(source.Table(), QStringLiteral("orders"));
    EXPECT_EQ(source.ItemName, QStringLiteral("orders"));

    // Ticking Show Views refills the list with views added, but the chosen table must keep its
    // place.
    Click(page, "chkShowViews");
    EXPECT_TRUE(Items(page, "cbbSourceTable").contains(QStringLiteral("order_names")));
    EXPECT_EQ(Control<QComboBox>(page, "cbbSourceTable")->currentText(), QStringLiteral("orders"))
        << "the chosen table stays chosen";
    EXPECT_TRUE(source.SchemaOptions().ShowViews);

    // lines has only 3 rows, fewer than the ten-row limit, so all of them appear.
    ASSERT_TRUE(Choose(page, "cbbSourceTable", QStringLiteral("lines")));
    EXPECT_EQ(grid->rowCount(), 3);
    EXPECT_EQ(HeaderLabels(grid, Qt::Horizontal), QStringList({"id", "note"}));

    Click(page, "btnNext");
    EXPECT_FALSE(page->isVisible());
    EXPECT_TRUE(wizard->DestPage()->isVisible());
    EXPECT_EQ(wizard->DestPage()->windowTitle(), QStringLiteral("Target"));
    Click(wizard->DestPage(), "btnBack");
    EXPECT_TRUE(page->isVisible());
    EXPECT_FALSE(wizard->DestPage()->isVisible());
    // Messages accumulates over the whole test, so a size of 1 means Next, Back and the choices
    // added nothing after the first validation message.
    EXPECT_EQ(Messages().size(), 1) << Messages().join(" / ").toStdString();
}

TEST_P(SourcePagesTest, QueryPageNeedsATextAndReadsRowsOnShowData)
{
    std::unique_ptr<TConvertWizard> wizard = WizardLauncher::NewWizard(QStringLiteral("QueryToTable"));
    auto *oneToOne = dynamic_cast<T1To1Wizard *>(wizard.get());
    ASSERT_NE(oneToOne, nullptr);
    wizard->Start();
    TWizardDlg *page = oneToOne->SourcePage();
    ASSERT_EQ(page->objectName(), QStringLiteral("OpenQueryDlg"));
    auto *sql = Control<QPlainTextEdit>(page, "edtSql");
    auto *grid = Control<QTableWidget>(page, "grdData");
    ASSERT_TRUE(sql && grid);

    // Text of only spaces and newlines still counts as no query.
    sql->setPlainText(QStringLiteral("  \n "));
    Click(page, "btnNext");
    EXPECT_EQ(Messages(), QStringList({"Please input query."}));
    EXPECT_TRUE(page->isVisible());

    sql->setPlainText(QStringLiteral("select id, name\nfrom orders\norder by id desc"));
    Click(page, "btnNext");
    EXPECT_TRUE(wizard->DestPage()->isVisible()) << "a query passes without Show Data";
    // Passing Next does not run the query, so the grid still has no columns.
    EXPECT_EQ(grid->columnCount(), 0) << "no rows were read without Show Data";
    Click(wizard->DestPage(), "btnBack");

    // Show Data runs the query and samples ten rows. Because the order is id desc, the first row
    // holds id 12.
    Click(page, "btnGetFields");
    EXPECT_EQ(HeaderLabels(grid, Qt::Horizontal), QStringList({"id", "name"}));
    ASSERT_EQ(grid->rowCount(), 10);
    EXPECT_EQ(grid->item(0, 0)->text(), QStringLiteral("12"));
    const TSourceOptions &options = *wizard->Session().SourceSetOptions().GetSourceOptions();
    // Reading the query also stores its column names in the current source options.
    EXPECT_EQ(options.ColumnNames, QStringList({"id", "name"}));
    // The only message is the one for the empty query.
    EXPECT_EQ(Messages().size(), 1);
}

TEST_P(SourcePagesTest, TableSetPageChoosesTablesWithFilterSelectAllAndNone)
{
    std::unique_ptr<TConvertWizard> wizard = WizardLauncher::NewWizard(QStringLiteral("TableSetToTable"));
    auto *nToOne = dynamic_cast<TNTo1Wizard *>(wizard.get());
    ASSERT_NE(nToOne, nullptr);
    wizard->Start();
    Settle();
    TWizardDlg *page = nToOne->SourceSetPage();
    ASSERT_EQ(page->objectName(), QStringLiteral("SelectSourceDBSchemaDlg"));
    EXPECT_FALSE(page->btnBack->isVisible());
    EXPECT_EQ(page->windowTitle(), QStringLiteral("Open Source"));
    auto *grid = Control<QTableWidget>(page, "grdTableList");
    ASSERT_NE(grid, nullptr);
    QStringList listed = RowNames(grid);
    listed.sort();
    EXPECT_EQ(listed, QStringList({"empty_one", "lines", "orders"}));
    // Before any choice, every listed table is ticked.
    EXPECT_EQ(RowNames(grid, true).size(), 3) << "every table starts ticked";

    Click(page, "chkShowViews");
    EXPECT_TRUE(RowNames(grid).contains(QStringLiteral("order_names")));

    // Select None clears every tick, so Next must refuse with the message below.
    Click(page, "btnSelectNone");
    EXPECT_TRUE(RowNames(grid, true).isEmpty());
    Click(page, "btnNext");
    EXPECT_EQ(Messages(), QStringList({"Please select items."}));
    EXPECT_TRUE(page->isVisible());

    // With the filter "ORD", only order_names and orders stay visible. The other rows are hidden,
    // not removed.
    Control<QLineEdit>(page, "edtFilter")->setText(QStringLiteral("ORD"));
    QStringList shown = RowNames(grid, false, true);
    shown.sort();
    EXPECT_EQ(shown, QStringList({"order_names", "orders"})) << "the filter ignores letter case";
    // Select All ticks only the visible rows. The hidden ones stay unticked from Select None, so
    // the choice becomes exactly the two filtered names.
    Click(page, "btnSelectAll");
    QStringList chosen = RowNames(grid, true);
    chosen.sort();
    EXPECT_EQ(chosen, QStringList({"order_names", "orders"})) << "Select All ticks the rows shown";

    Click(page, "btnNext");
    EXPECT_TRUE(wizard->DestPage()->isVisible());
    TSourceSetOptions &set = wizard->Session().SourceSetOptions();
    // The item names keep grid order, so this comparison is deliberately unsorted.
    EXPECT_EQ(set.ItemNames(), RowNames(grid, true)) << "the choice in grid order";
    EXPECT_EQ(static_cast<TTableSourceOptions *>(set.GetSourceOptions())->Table(), RowNames(grid, true).first())
        << "the first chosen table is the current item";
    // Leaving the page reads the columns of the current item.
    EXPECT_FALSE(set.GetSourceOptions()->ColumnNames.isEmpty());
    Click(wizard->DestPage(), "btnBack");
    EXPECT_TRUE(page->isVisible());
}

TEST_P(SourcePagesTest, SchemaListComesFromTheDictionary)
{
    std::unique_ptr<TConvertWizard> wizard = WizardLauncher::NewWizard(QStringLiteral("TableToTable"));
    TWizardDlg *page = static_cast<T1To1Wizard *>(wizard.get())->SourcePage();
    wizard->Start();
    Settle();
    auto *schemas = Control<QComboBox>(page, "cbbSourceSchema");
    ASSERT_NE(schemas, nullptr);
    // On SQLite the schema combo and its label stay hidden, and the test ends early.
    if (!Sides->IsPostgres()) {
        EXPECT_FALSE(schemas->isVisible()) << "SQLite has no schemas to choose";
        EXPECT_FALSE(Control<QLabel>(page, "lblSourceSchema")->isVisible());
        EXPECT_TRUE(Control<QCheckBox>(page, "chkShowViews")->isVisible());
        return;
    }
    EXPECT_TRUE(Items(page, "cbbSourceSchema").contains(Sides->Source->Schema));
    EXPECT_EQ(schemas->currentText(), Sides->Source->Schema) << "the connection's default schema";

    // The schema name is derived from the connection's schema with "_b" appended, so it cannot
    // collide with it.
    const QString other = Sides->Source->Schema + QStringLiteral("_b");
    Sides->Source->Execute(QStringLiteral("create schema %1; create table %1.elsewhere (k integer)").arg(other));
    // A schema made after the page opened is listed when the list is filled
    // again, as it is for a new wizard.
    std::unique_ptr<TConvertWizard> second = WizardLauncher::NewWizard(QStringLiteral("TableToTable"));
    TWizardDlg *secondPage = static_cast<T1To1Wizard *>(second.get())->SourcePage();
    // Choosing the new schema refills the table list with that schema's single table.
    ASSERT_TRUE(Choose(secondPage, "cbbSourceSchema", other));
    EXPECT_EQ(Items(secondPage, "cbbSourceTable"), QStringList({"elsewhere"}));
    auto &source = static_cast<TTableSourceOptions &>(*second->Session().SourceSetOptions().GetSourceOptions());
    EXPECT_EQ(source.Schema(), other);
    EXPECT_EQ(source.TableOptions().Schema, other);
    // cascade drops the created table along with the schema.
    Sides->Source->Execute(QStringLiteral("drop schema %1 cascade").arg(other));
}

// Each TEST_P of SourcePagesTest is instantiated with both parameters.
INSTANTIATE_TEST_SUITE_P(Kinds, SourcePagesTest, ::testing::Values("Sqlite", "Postgres"));

TEST_P(SourcePagesTest, TabFollowsTheReadingOrderOfEachPage)
{
    struct TCase
    {
        const char *convertType;
        QStringList order; // "cbbSourceSchema" only where the kind has schemas
    };
    // Each case gives the expected Tab sequence for the first page of one convert type.
    const TCase cases[] = {
        {"TableToTable", {"cbbSourceSchema", "chkShowViews", "cbbSourceTable", "grdData", "btnNext", "btnCancel"}},
        {"QueryToTable", {"edtSql", "btnGetFields", "grdData", "btnNext", "btnCancel"}},
        {"TableSetToTable",
         {"cbbSourceSchema", "chkShowViews", "edtFilter", "grdTableList", "btnSelectAll", "btnSelectNone", "btnNext",
          "btnCancel"}},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.convertType);
        std::unique_ptr<TConvertWizard> wizard = WizardLauncher::NewWizard(QString::fromLatin1(c.convertType));
        wizard->Start();
        Settle();
        QStringList expected = c.order;
        // SQLite hides the schema combo, and TabOrder skips invisible widgets, so the name is
        // dropped from the expectation.
        if (!Sides->IsPostgres())
            expected.removeAll(QStringLiteral("cbbSourceSchema"));
        // TabOrder walks at most 60 steps of the focus chain from the first expected control. It
        // keeps each named, visible tab stop once, so any extra named stop in between would break
        // the equality.
        EXPECT_EQ(TabOrder(wizard->Pages().front(), expected.first(), 60), expected);
    }
}

namespace {

// This reporter records error reports instead of showing them, so the test can count and read
// them.
class TRecordedErrors : public IErrorReporter
{
public:
    // Each call appends its message in order, one entry per report.
    void ShowErrorReport(const QString &message) override { Texts << message; }
    QStringList Texts;
};

} // namespace

TEST_P(SourcePagesTest, ASourceThatCannotBeReadIsReportedAndThePageStaysUsable)
{
    TRecordedErrors errors;
    // The reporter is installed before the wizard is created, so a failed read during any later
    // choice is recorded.
    SetErrorReporter(&errors);
    std::unique_ptr<TConvertWizard> wizard = WizardLauncher::NewWizard(QStringLiteral("TableToTable"));
    TWizardDlg *page = static_cast<T1To1Wizard *>(wizard.get())->SourcePage();
    wizard->Start();
    // The table list is filled here, before the drop, so lines stays listed even after its table
    // is gone.
    ASSERT_TRUE(Items(page, "cbbSourceTable").contains(QStringLiteral("lines")));
    Sides->Source->Execute(QStringLiteral("drop table lines"));
    // The result is not asserted: the item exists, so Choose succeeds, but reading its rows fails.
    Choose(page, "cbbSourceTable", QStringLiteral("lines"));
    // The reporter is removed before the local errors object goes out of scope at the end of the
    // test.
    SetErrorReporter(nullptr);
    ASSERT_EQ(errors.Texts.size(), 1) << "the failed read reaches the error report";
    EXPECT_TRUE(errors.Texts.first().contains(QStringLiteral("lines"), Qt::CaseInsensitive))
        << errors.Texts.first().toStdString();
    ASSERT_TRUE(Choose(page, "cbbSourceTable", QStringLiteral("orders")));
    // orders has 12 rows, so a working read shows the ten-row sample.
    EXPECT_EQ(Control<QTableWidget>(page, "grdData")->rowCount(), 10) << "the next choice works again";
}
