/*
 * Drives the data viewer form once for each database kind the suite is instantiated with. SetUp
 * builds a test side for the kind named by the parameter, then a TViewDataForm over that side's
 * factory. Each test opens a statement with OpenSql and checks the grid and its row model. Form
 * holds a pointer into Side, so Form is declared after Side and is therefore destroyed first.
 */
#include "ui/PanDBGrid.h"
#include "ui/QueryRowModel.h"
#include "ui/ViewDataForm.h"
#include "ui/support/UiTestSide.h"
#include "ui/support/WidgetInput.h"

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QHeaderView>
#include <QLabel>
#include <QScrollBar>
#include <gtest/gtest.h>

using uitest::TUiTestSide;

namespace {

// The line end the copied text puts after every line in column and all modes; in row mode the
// expected text has none at its end.
const QString CrLf = QStringLiteral("\r\n");

class DataViewerTest : public ::testing::TestWithParam<const char *>
{
protected:
    void SetUp() override
    {
        LB_REQUIRE_KIND(GetParam());
        Side = std::make_unique<TUiTestSide>(QString::fromLatin1(GetParam()));
        Form = std::make_unique<TViewDataForm>(&Side->Factory);
        // A fixed size keeps the number of visible rows and the click positions below the same on
        // every run.
        Form->resize(700, 400);
    }

    TPanDBGrid *Grid() const { return Form->Grid(); }
    TQueryRowModel *Model() const { return Form->Grid()->Model(); }

    std::unique_ptr<TUiTestSide> Side;
    std::unique_ptr<TViewDataForm> Form;
};

// A million rows: the grid reads blocks only as it is scrolled to the end,
// keeps a bounded number of them, and reads an evicted block again with the
// right values when the user scrolls back.
TEST_P(DataViewerTest, MillionRowsLoadOnlyWhatIsScrolled)
{
    // Both statements make ids 1 to 1000000 with name 'row n'. PostgreSQL uses generate_series;
    // the other kind counts x up with a recursive common table expression.
    if (Side->IsPostgres())
        Side->Execute("create table big as select g as id, 'row ' || g as name from generate_series(1, 1000000) g");
    else
        Side->Execute("create table big as with recursive c(x) as (select 1 union all select x + 1 from c "
                      "where x < 1000000) select x as id, 'row ' || x as name from c");

    Form->OpenSql("select id, name from big order by id");
    Form->show();
    uitest::Settle();

    // The count label reports the whole result, while the model exposes only the first block until
    // the grid is scrolled.
    EXPECT_EQ(Form->CountText(), "1000000 Records");
    EXPECT_EQ(Model()->rowCount(), TQueryRowModel::BlockSize);

    // Sixty scrolls to the bottom. Each must grow rowCount, while LoadedRowCount, the rows held in
    // memory, stays within BlockSize times MaxCachedBlocks. So older blocks have to be dropped as
    // new ones are read.
    int previous = Model()->rowCount();
    for (int i = 0; i < 60; ++i) {
        Grid()->scrollToBottom();
        uitest::Settle();
        ASSERT_GT(Model()->rowCount(), previous) << "scrolling to the end reads the next block";
        previous = Model()->rowCount();
        ASSERT_LE(Model()->LoadedRowCount(), qint64(TQueryRowModel::BlockSize) * TQueryRowModel::MaxCachedBlocks);
    }
    // Not all million rows are exposed yet, and more can still be fetched. Because of order by id,
    // row n - 1 holds id n, so the last exposed row holds id previous.
    EXPECT_LT(Model()->rowCount(), 1000000);
    EXPECT_TRUE(Model()->canFetchMore());
    EXPECT_EQ(Model()->CellText(previous - 1, 0), QString::number(previous));

    // Back at the top: the first rows were evicted and come back right.
    Grid()->scrollToTop();
    uitest::Settle();
    // These reads go back to blocks evicted during the scroll. Row 1234 holds id 1235, so its name
    // is 'row 1235'.
    EXPECT_EQ(Model()->CellText(0, 0), "1");
    EXPECT_EQ(Model()->CellText(0, 1), "row 1");
    EXPECT_EQ(Model()->CellText(1234, 1), "row 1235");
    EXPECT_LE(Model()->LoadedRowCount(), qint64(TQueryRowModel::BlockSize) * TQueryRowModel::MaxCachedBlocks);
    // Record numbers of four digits widen the row header and it stays wide.
    EXPECT_GT(Grid()->IndicatorWidth(), TPanDBGrid::InitialIndicatorWidth);
}

TEST_P(DataViewerTest, CopiesTheSelectionByMode)
{
    // Row 2 has an empty name and row 3 a NULL note, so the copies below show how each comes out.
    Side->Execute("create table t (id integer, name varchar(20), note varchar(20));"
                  "insert into t values (1, 'a', 'x');"
                  "insert into t values (2, '', 'y');"
                  "insert into t values (3, 'c', null)");
    Form->OpenSql("select id, name, note from t order by id");
    Form->show();
    uitest::Settle();
    // Seeds the clipboard so that a Copy which writes nothing leaves this text in place.
    QApplication::clipboard()->setText("untouched");

    // Nothing selected yet: nothing copied.
    Grid()->Copy();
    EXPECT_EQ(QApplication::clipboard()->text(), "untouched");

    QHeaderView *titles = Grid()->horizontalHeader();
    // Clicks the middle of the second column title, 'name', which puts the grid in column mode.
    uitest::Click(titles->viewport(), QPoint(titles->sectionViewportPosition(1) + titles->sectionSize(1) / 2, titles->height() / 2));
    EXPECT_EQ(Grid()->SelectOptions().Mode, TDBGridSelectOptions::smColumn);
    // Moving the current index keeps column mode. The copy is the title and then each row's value,
    // each followed by CrLf: 'a', the empty name of id 2, and 'c'.
    Grid()->setCurrentIndex(Model()->index(2, 0));
    Grid()->Copy();
    EXPECT_EQ(QApplication::clipboard()->text(), "name" + CrLf + "a" + CrLf + CrLf + "c" + CrLf);
    EXPECT_EQ(Grid()->currentIndex().row(), 2) << "the current record stays where it was";

    // Row: the current record's values joined by tabs, the empty one kept.
    QHeaderView *numbers = Grid()->verticalHeader();
    // Clicks inside the second row header section; the selection then records Row 2.
    uitest::Click(numbers->viewport(), QPoint(5, numbers->sectionViewportPosition(1) + numbers->sectionSize(1) / 2));
    EXPECT_EQ(Grid()->SelectOptions().Mode, TDBGridSelectOptions::smRow);
    EXPECT_EQ(Grid()->SelectOptions().Row, 2);
    Grid()->Copy();
    // Row mode joins the values with tabs, keeps the empty name as nothing between two tabs, and
    // adds no line end.
    EXPECT_EQ(QApplication::clipboard()->text(), "2\t\ty");

    // Cell.
    const QRect cell = Grid()->visualRect(Model()->index(0, 2));
    // Clicks the centre of cell (0, 2), the note 'x' of the first row, which switches to cell
    // mode.
    uitest::Click(Grid()->viewport(), cell.center());
    EXPECT_EQ(Grid()->SelectOptions().Mode, TDBGridSelectOptions::smCell);
    Grid()->Copy();
    EXPECT_EQ(QApplication::clipboard()->text(), "x");

    // Everything, from the corner button: titles, then every row; NULL is empty.
    auto *corner = Grid()->findChild<QAbstractButton *>();
    // The corner button is the first QAbstractButton child of the grid; the assertion stops the
    // test before a null would be clicked.
    ASSERT_NE(corner, nullptr);
    corner->click();
    EXPECT_EQ(Grid()->SelectOptions().Mode, TDBGridSelectOptions::smAll);
    Grid()->Copy();
    // All mode gives the title line and then every row, each ending in CrLf. The NULL note of id 3
    // comes out as nothing after the last tab.
    EXPECT_EQ(QApplication::clipboard()->text(),
              "id\tname\tnote" + CrLf + "1\ta\tx" + CrLf + "2\t\ty" + CrLf + "3\tc\t" + CrLf);
}

TEST_P(DataViewerTest, BadStatementRaisesAndTheFormStaysUsable)
{
    Side->Execute("create table t (id integer)");
    // The failed open throws and leaves the model with no rows. The same form then opens a good
    // statement, and its value and count show through as usual.
    EXPECT_THROW(Form->OpenSql("select * from no_such_table"), std::exception);
    EXPECT_EQ(Model()->rowCount(), 0);
    Side->Execute("insert into t values (7)");
    Form->OpenSql("select id from t");
    EXPECT_EQ(Model()->CellText(0, 0), "7");
    EXPECT_EQ(Form->CountText(), "1 Records");
}

TEST_P(DataViewerTest, WideColumnsAreNarrowedTo200)
{
    Side->Execute("create table t (id integer, wide varchar(400))");
    // Puts a 300-character value in a column declared 400 wide. The grid caps that column at
    // MaxColumnWidth, while the short id column stays below the cap.
    Side->Execute("insert into t values (1, '" + QString(300, QLatin1Char('w')) + "')");
    Form->OpenSql("select id, wide from t");
    EXPECT_EQ(Grid()->columnWidth(1), TPanDBGrid::MaxColumnWidth);
    EXPECT_LT(Grid()->columnWidth(0), TPanDBGrid::MaxColumnWidth);
}

// Each test runs once with 'Sqlite' and once with 'Postgres' as its parameter.
INSTANTIATE_TEST_SUITE_P(Kinds, DataViewerTest, ::testing::Values("Sqlite", "Postgres"));

} // namespace
