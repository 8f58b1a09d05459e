// The item map page of the many-to-many wizard against a SQLite or
// PostgreSQL source and a SQLite target: source tables are paired with
// target tables by name (letter case and the target kind's name rules
// aside) or with "To Be Created"; the "Fields" cell, the page's checks, the
// tables a run created, the "..." buttons, a session saved and opened
// again, and sessions built through the pages that run into the target
// with each item's field map.
#include "wizard/support/WizardDriver.h"

#include "app/AppException.h"
#include "db/DBObjectFactoryStore.h"
#include "session/ConvertSession.h"
#include "session/NToNItemMapOptions.h"
#include "session/TableItemMapDestColumnOptions.h"
#include "wizard/ConvertSessionViewConfiguration.h"
#include "wizard/ItemMapDestColumnController.h"
#include "wizard/ItemMapFiledsConfigColumnController.h"
#include "wizard/ItemMapSourceColumnController.h"
#include "wizard/NToNWizard.h"
#include "wizard/WizardLauncher.h"
#include "wizard/WizardObjectFactory.h"
#include "wizard/WizardServices.h"
#include "wizard/pages/ConvertDlg.h"
#include "wizard/pages/SummaryDlg.h"

#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QPlainTextEdit>
#include <QTableWidget>
#include <QTimer>
#include <QToolButton>

using namespace wizardtest;

namespace {

// Indexes of the item map grid's columns, from 0 for IncludeColumn to 5 for RowsColumn; the
// hidden-column checks and cell lookups depend on this order.
enum TColumn { IncludeColumn, SourceColumn, DestColumn, FieldsColumn, ResultColumn, RowsColumn };

// The item map grid of a page, read as the user sees it.
class TItemGrid
{
public:
    // Control may leave the grid null; RowCount then reports zero rows, so the other helpers fail
    // through assertions instead of crashing.
    explicit TItemGrid(QWidget *page) : m_grid(Control<QTableWidget>(page, "grdTables")) {}

    QTableWidget *Widget() const { return m_grid; }
    int RowCount() const { return m_grid ? m_grid->rowCount() : 0; }
    // Linear search by the text of the source column; a miss records a test failure and returns
    // -1, which Choice turns into a null combo box.
    int RowOf(const QString &source) const
    {
        for (int row = 0; row < RowCount(); ++row) {
            if (m_grid->item(row, SourceColumn)->text() == source)
                return row;
        }
        ADD_FAILURE() << "no row for " << source.toStdString();
        return -1;
    }
    QComboBox *Choice(int row) const
    {
        // Guards the -1 that RowOf returns for an unknown source.
        QWidget *cell = row < 0 ? nullptr : m_grid->cellWidget(row, DestColumn);
        return cell ? cell->findChild<QComboBox *>(QStringLiteral("cbbDestItem")) : nullptr;
    }
    QString Dest(const QString &source) const
    {
        QComboBox *choice = Choice(RowOf(source));
        // A missing row or combo box yields a visible placeholder, so EXPECT_EQ reports a readable
        // mismatch.
        return choice ? choice->currentText() : QStringLiteral("<no choice>");
    }
    // Reads the list of the first row only; with no rows the result is empty.
    QStringList Choices() const
    {
        QStringList items;
        if (QComboBox *choice = Choice(0)) {
            for (int i = 0; i < choice->count(); ++i)
                items << choice->itemText(i);
        }
        return items;
    }
    // As a user picks an entry of the row's list.
    void ChooseDest(const QString &source, const QString &dest) const
    {
        // ASSERT_* in a void function returns early on failure, so no index is set on a missing
        // combo box.
        QComboBox *choice = Choice(RowOf(source));
        ASSERT_NE(choice, nullptr);
        const int index = choice->findText(dest);
        ASSERT_GE(index, 0) << dest.toStdString();
        choice->setCurrentIndex(index);
        // setCurrentIndex does not emit activated, which Qt emits only for user interaction, so
        // the signal is sent by hand to reach the page's handler.
        emit choice->activated(index);
        // Lets the work queued by the choice run before the caller reads the grid or session.
        Settle();
    }
    void ClickFields(const QString &source) const
    {
        // Emitting cellClicked on the Fields column is the same signal the page gets when a user
        // clicks that cell.
        emit m_grid->cellClicked(RowOf(source), FieldsColumn);
        Settle();
    }
    QToolButton *Button(const QString &source, int column) const
    {
        // Returns the first tool button in the cell's widget, or null when the cell has no widget.
        QWidget *cell = m_grid->cellWidget(RowOf(source), column);
        return cell ? cell->findChild<QToolButton *>() : nullptr;
    }

private:
    QTableWidget *m_grid;
};

// With LB_WIZARD_SHOTS naming a folder, a picture of the page.
void ShootIfAsked(QWidget *page, const QString &name)
{
    // With the variable unset or empty, no picture is taken.
    const QString folder = qEnvironmentVariable("LB_WIZARD_SHOTS");
    if (folder.isEmpty())
        return;
    QDir().mkpath(folder);
    // With QT_SCALE_FACTOR unset and name "Sqlite", the file is item-map-x1-Sqlite.png in the
    // folder, so runs at other scales do not overwrite each other.
    page->grab().save(folder + QStringLiteral("/item-map-x") + qEnvironmentVariable("QT_SCALE_FACTOR", QStringLiteral("1"))
                      + QLatin1Char('-') + name + QStringLiteral(".png"));
}

// Runs the action on the first modal dialog that opens (the "Map Fields"
// dialog), then the dialog's own buttons decide.
void OnModalDialog(std::function<void(QDialog *)> action)
{
    // Both shared pointers are captured by the lambda, so it can queue itself again and keep its
    // retry count across attempts.
    auto attempt = std::make_shared<std::function<void()>>();
    // 500 attempts 10 ms apart give about five seconds for a modal dialog to appear; after that
    // the search stops without a failure.
    auto remaining = std::make_shared<int>(500);
    *attempt = [action, attempt, remaining] {
        auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        if (!dialog) {
            // No modal dialog yet: try again in 10 ms while retries remain.
            if (--*remaining > 0)
                QTimer::singleShot(10, *attempt);
            return;
        }
        action(dialog);
        // A dialog the action left open would hold the test forever.
        QTimer::singleShot(0, dialog, [dialog] {
            if (dialog->isVisible()) {
                ADD_FAILURE() << "the dialog is still open";
                dialog->reject();
            }
        });
    };
    // Queued rather than run now: the dialog appears only once the caller clicks, and its modal
    // loop then runs this timer.
    QTimer::singleShot(0, *attempt);
}

// As a user picks a destination field in the "Map Fields" grid: the cell's
// list editor opened, the entry chosen.
void PickDestField(QDialog *dialog, int row, const QString &field)
{
    auto *fields = dialog->findChild<QTableWidget *>(QStringLiteral("grdFields"));
    ASSERT_NE(fields, nullptr);
    // Column 2 holds the destination field.
    QTableWidgetItem *cell = fields->item(row, 2);
    ASSERT_NE(cell, nullptr);
    fields->setCurrentItem(cell);
    // Opens the cell's list editor, the same way a user double-clicking the cell would.
    fields->editItem(cell);
    // Editors closed earlier are hidden until they are deleted.
    QComboBox *editor = nullptr;
    // The last visible editor is taken, so older hidden editors are skipped.
    for (QComboBox *candidate : fields->findChildren<QComboBox *>(QStringLiteral("cbbGridChoice"))) {
        if (!candidate->isHidden())
            editor = candidate;
    }
    ASSERT_NE(editor, nullptr);
    const int index = editor->findText(field);
    ASSERT_GE(index, 0) << field.toStdString();
    editor->setCurrentIndex(index);
    // As in ChooseDest, activated must be emitted by hand; processEvents lets the grid take the
    // chosen value before the next pick or button click.
    emit editor->activated(index);
    QApplication::processEvents();
}

// Runs once per source kind listed in INSTANTIATE_TEST_SUITE_P.
class ItemMapTest : public WizardDatabaseTest
{
protected:
    void TearDown() override
    {
        // Clears the viewer hook, because a test may install a lambda that captures its own locals
        // by reference.
        WizardServices::SetDataViewer({});
        WizardDatabaseTest::TearDown();
    }

    void OnBothSides(const QString &sql) const
    {
        // The source runs first; the target side can then change the copy, as the pairing test
        // does.
        Sides->Source->Execute(sql);
        Sides->Target->Execute(sql);
    }

    // A many-to-many wizard with the source tables chosen, on its item map
    // page.
    std::unique_ptr<TConvertWizard> WizardOnItemMap(const QStringList &sourceTables, const char *importType = nullptr)
    {
        // Starts the wizard for table sets on both sides; each page is then driven by clicks as a
        // user would.
        std::unique_ptr<TConvertWizard> wizard = WizardLauncher::NewWizard(QStringLiteral("TableSetToTableSet"));
        wizard->Start();
        Settle();
        TWizardDlg *first = wizard->Pages().front();
        // Clears every check first, so only the named tables are chosen.
        Click(first, "btnSelectNone");
        auto *tables = Control<QTableWidget>(first, "grdTableList");
        // Column 1 holds the table name and column 0 its check box; the null guard leaves the loop
        // if the grid is missing.
        for (int row = 0; tables && row < tables->rowCount(); ++row) {
            if (sourceTables.contains(tables->item(row, 1)->text()))
                tables->item(row, 0)->setCheckState(Qt::Checked);
        }
        Click(first, "btnNext");
        // EXPECT rather than ASSERT, since ASSERT_* cannot be used in a function that returns a
        // value; the messages show why the page did not move on.
        EXPECT_TRUE(wizard->DestPage()->isVisible()) << Messages().join(" / ").toStdString();
        // importType names a control on the destination page, such as "rbAppend".
        if (importType)
            Click(wizard->DestPage(), importType);
        Click(wizard->DestPage(), "btnNext");
        EXPECT_TRUE(ItemMapPage(*wizard)->isVisible()) << Messages().join(" / ").toStdString();
        return wizard;
    }

    static TWizardDlg *ItemMapPage(const TConvertWizard &wizard)
    {
        // The reference dynamic_cast throws std::bad_cast if the wizard is not a many-to-many one.
        return dynamic_cast<const TNToNWizard &>(wizard).ItemMapPage();
    }

    static TNToNItemMapOptions &Map(const TConvertWizard &wizard)
    {
        // The session's item map options are expected to be the many-to-many kind; otherwise the
        // cast throws.
        return dynamic_cast<TNToNItemMapOptions &>(wizard.Session().ItemMapOptions());
    }

    static TTableItemMapDestColumnOptions &DestColumns(const TConvertWizard &wizard)
    {
        return dynamic_cast<TTableItemMapDestColumnOptions &>(*Map(wizard).DestColumnOptions());
    }

    // From the item map page through the summary page into the run.
    void Run(TConvertWizard &wizard)
    {
        // Old messages are cleared, so a failure shows only what the page reported during this
        // run.
        Messages().clear();
        Click(ItemMapPage(wizard), "btnNext");
        ASSERT_TRUE(wizard.SummaryPage()->isVisible()) << Messages().join(" / ").toStdString();
        Click(wizard.SummaryPage(), "btnNext");
        ASSERT_TRUE(wizard.RunPage()->isVisible());
    }

    // The run page's output, added to failure messages so a failed check shows what the run
    // reported.
    static QString Output(const TConvertWizard &wizard) { return wizard.RunPage()->memOutput->toPlainText(); }

    QStringList TargetRows(const QString &sql) const { return Sides->Target->Rows(sql); }
};

TEST_P(ItemMapTest, SourceTablesArePairedByNameLetterCaseAndTheTargetsNameRulesAside)
{
    // "order items" is made on both sides, then the target's copy is replaced by order_items, so
    // only the target's name rules can pair them.
    OnBothSides(QStringLiteral("create table \"order items\" (id integer, item varchar(20))"));
    Sides->Target->Execute(QStringLiteral("drop table \"order items\""));
    Sides->Target->Execute(QStringLiteral("create table order_items (id integer, item varchar(20))"));
    // MixedCase against mixedcase checks that letter case is ignored when pairing.
    Sides->Source->Execute(QStringLiteral("create table \"MixedCase\" (id integer)"));
    Sides->Target->Execute(QStringLiteral("create table mixedcase (id integer)"));
    // only_here exists only in the source, so its row must offer "To Be Created".
    Sides->Source->Execute(QStringLiteral("create table only_here (id integer)"));

    struct Case
    {
        QString source;
        QString dest;
    };
    const std::vector<Case> cases = {
        {"orders", "orders"},
        {"MixedCase", "mixedcase"},
        {"order items", "order_items"},
        {"only_here", "To Be Created"},
    };
    QStringList sources;
    for (const Case &c : cases)
        sources << c.source;
    std::unique_ptr<TConvertWizard> wizard = WizardOnItemMap(sources);
    TItemGrid grid(ItemMapPage(*wizard));
    // One row for each chosen source table.
    ASSERT_EQ(grid.RowCount(), static_cast<int>(cases.size()));
    for (const Case &c : cases)
        EXPECT_EQ(grid.Dest(c.source), c.dest) << c.source.toStdString();
    ShootIfAsked(ItemMapPage(*wizard), Kind());

    // The target is SQLite, so its tables are read from sqlite_master.
    QStringList expectedChoices = Sides->Target->Rows(
        QStringLiteral("select name from sqlite_master where type = 'table' order by name"));
    EXPECT_EQ(grid.Choices().last(), QStringLiteral("To Be Created"));
    // All entries except the last are the target's tables; both lists are sorted, since their
    // order is not checked.
    QStringList tables = grid.Choices().mid(0, grid.Choices().size() - 1);
    tables.sort();
    expectedChoices.sort();
    EXPECT_EQ(tables, expectedChoices) << "the target schema's tables, then \"To Be Created\"";

    // The page hides the include, result and rows columns and the select-all button in this
    // wizard.
    EXPECT_TRUE(grid.Widget()->isColumnHidden(IncludeColumn)) << "the tables are chosen on the source page";
    EXPECT_TRUE(grid.Widget()->isColumnHidden(ResultColumn));
    EXPECT_TRUE(grid.Widget()->isColumnHidden(RowsColumn));
    EXPECT_FALSE(Control<QWidget>(ItemMapPage(*wizard), "btnSelectAll")->isVisible());

    Messages().clear();
    // A row whose destination is "To Be Created" has no fields to configure yet, so clicking
    // Fields gives the message instead of a dialog.
    grid.ClickFields(QStringLiteral("only_here"));
    EXPECT_EQ(Messages(), QStringList{QStringLiteral("You need choice a destination item before config fields.")});
}

TEST_P(ItemMapTest, AnIncludedFieldWithoutDestinationKeepsThePageNamingTheField)
{
    // The target's lines has no column for the source's note, and a third
    // column, so nothing is proposed for note by position either.
    Sides->Target->Execute(QStringLiteral("drop table lines"));
    // Recreated without note and with a third column, so the note field of the source's lines has
    // no destination.
    Sides->Target->Execute(QStringLiteral("create table lines (id integer, remark varchar(40), extra integer)"));
    std::unique_ptr<TConvertWizard> wizard = WizardOnItemMap({QStringLiteral("orders"), QStringLiteral("lines")});
    TItemGrid grid(ItemMapPage(*wizard));
    ASSERT_EQ(grid.Dest(QStringLiteral("lines")), QStringLiteral("lines"));
    const int row = grid.RowOf(QStringLiteral("lines"));

    Messages().clear();
    Click(ItemMapPage(*wizard), "btnNext");
    // The grid row is 0-based but the message counts from 1; field #2 is note, the field left
    // without a destination.
    EXPECT_EQ(Messages(), QStringList{QStringLiteral("please config table #%1 lines field #2 note").arg(row + 1)});
    EXPECT_TRUE(ItemMapPage(*wizard)->isVisible());
    // The page also selects the row at fault, so the user sees which item to fix.
    EXPECT_EQ(grid.Widget()->currentRow(), row) << "the row is selected";

    // Another table for the item gets a fresh field map, and the page lets go.
    Sides->Target->Execute(QStringLiteral("create table lines_copy (id integer, note varchar(40))"));
    Click(ItemMapPage(*wizard), "btnBack");
    ASSERT_TRUE(wizard->DestPage()->isVisible());
    Click(wizard->DestPage(), "btnNext");
    EXPECT_TRUE(grid.Choices().contains(QStringLiteral("lines_copy"))) << "the target's tables are read again";
    // Picking another table gives the item a fresh field map, in which note can be paired with the
    // new note column.
    grid.ChooseDest(QStringLiteral("lines"), QStringLiteral("lines_copy"));
    Run(*wizard);
    EXPECT_EQ(TargetRows(QStringLiteral("select count(*), max(note) from lines_copy")),
              QStringList{QStringLiteral("3|note 3")})
        << Output(*wizard).toStdString();
    // The old table is left untouched.
    EXPECT_EQ(TargetRows(QStringLiteral("select count(*) from lines")), QStringList{QStringLiteral("0")});
}

TEST_P(ItemMapTest, AfterARunTheRowsOfNewTablesShowTheCreatedTables)
{
    Sides->Source->Execute(QStringLiteral("create table fresh_items (id integer, label varchar(20))"));
    Sides->Source->Execute(QStringLiteral("insert into fresh_items values (1, 'one'), (2, 'two')"));
    // rbAppend is chosen on the destination page before the item map page is reached.
    std::unique_ptr<TConvertWizard> wizard = WizardOnItemMap({QStringLiteral("fresh_items"), QStringLiteral("lines")}, "rbAppend");
    TItemGrid grid(ItemMapPage(*wizard));
    ASSERT_EQ(grid.Dest(QStringLiteral("fresh_items")), QStringLiteral("To Be Created"));

    Run(*wizard);
    EXPECT_EQ(TargetRows(QStringLiteral("select id, label from fresh_items order by id")),
              QStringList({QStringLiteral("1|one"), QStringLiteral("2|two")}))
        << Output(*wizard).toStdString();
    EXPECT_EQ(TargetRows(QStringLiteral("select count(*) from lines")), QStringList{QStringLiteral("3")});
    // After the run, the row that showed "To Be Created" shows the table the run created.
    EXPECT_EQ(grid.Dest(QStringLiteral("fresh_items")), QStringLiteral("fresh_items"));
    EXPECT_EQ(grid.Dest(QStringLiteral("lines")), QStringLiteral("lines"));

    // The session now names the table, so a second run appends to it.
    Click(wizard->RunPage(), "btnBack");
    Click(wizard->SummaryPage(), "btnBack");
    ASSERT_TRUE(ItemMapPage(*wizard)->isVisible());
    Run(*wizard);
    const TItemMapItems &items = Map(*wizard).Items();
    ASSERT_EQ(items.size(), 2);
    // The stored item names the created table with its include flag set, so the second run appends
    // to it instead of creating it again.
    EXPECT_EQ(items.at(0), (TItemMapItem{true, QStringLiteral("fresh_items"), QStringLiteral("fresh_items")}));
    // Two rows from the first run plus two from the second make 4.
    EXPECT_EQ(TargetRows(QStringLiteral("select count(*) from fresh_items")), QStringList{QStringLiteral("4")})
        << Output(*wizard).toStdString();
}

TEST_P(ItemMapTest, TheDotsButtonsShowTheSourceTableAndTheChosenTargetTable)
{
    struct Shown
    {
        TDBObjectFactory *side;
        QString sql;
    };
    std::vector<Shown> shown;
    // Records each request to show data instead of opening a viewer; TearDown removes the hook.
    WizardServices::SetDataViewer([&](TDBObjectFactory *side, const QString &sql) { shown.push_back({side, sql}); });
    Sides->Source->Execute(QStringLiteral("create table only_here (id integer)"));
    std::unique_ptr<TConvertWizard> wizard = WizardOnItemMap({QStringLiteral("orders"), QStringLiteral("only_here")});
    TItemGrid grid(ItemMapPage(*wizard));

    grid.Button(QStringLiteral("orders"), SourceColumn)->click();
    grid.Button(QStringLiteral("orders"), DestColumn)->click();
    grid.Button(QStringLiteral("only_here"), DestColumn)->click();
    // Three clicks give two requests: the "To Be Created" row has no target table to show.
    ASSERT_EQ(shown.size(), 2u) << "a table still to be created has no rows to show";
    EXPECT_EQ(shown[0].side, DBObjectFactoryStore::SourceDBObjectFactory());
    EXPECT_EQ(shown[1].side, DBObjectFactoryStore::DestDBObjectFactory());
    const QString sourceSchema = Sides->Source->Schema;
    // The source side is named by its schema; the target is SQLite, whose schema is "main".
    EXPECT_EQ(shown[0].sql, QStringLiteral("select * from \"%1\".\"orders\"").arg(sourceSchema));
    EXPECT_EQ(shown[1].sql, QStringLiteral("select * from \"main\".\"orders\""));
}

TEST_P(ItemMapTest, TheMapOfASavedSessionOpensAgainOnThePage)
{
    Sides->Target->Execute(QStringLiteral("create table lines_copy (id integer, note varchar(40))"));
    Sides->Source->Execute(QStringLiteral("create table only_here (id integer)"));
    // The session file is written under the test's own path.
    const QString fileName = Sides->Path(QStringLiteral("map.ula"));
    QString fieldsMaps;
    {
        std::unique_ptr<TConvertWizard> wizard =
            WizardOnItemMap({QStringLiteral("orders"), QStringLiteral("lines"), QStringLiteral("only_here")});
        TItemGrid grid(ItemMapPage(*wizard));
        grid.ChooseDest(QStringLiteral("lines"), QStringLiteral("lines_copy"));
        // Copies the page's state into the session first, so the saved file holds the choice of
        // lines_copy.
        wizard->Configuration().SaveSessionOptions();
        wizard->Session().SaveToFile(fileName);
        // Kept as text for comparison after the session is opened again.
        fieldsMaps = TTableItemMapDestColumnOptions::FieldsMapsText(DestColumns(*wizard).FieldsMaps());
        QStringList mapped = DestColumns(*wizard).FieldsMaps().Names();
        mapped.sort();
        // only_here has no field map because it has no target table yet.
        EXPECT_EQ(mapped, QStringList({"lines", "orders"})) << "a field map for each item with a target table";
    }
    // Opening the file is expected to rebuild the wizard straight on the item map page.
    std::unique_ptr<TConvertWizard> loaded = WizardLauncher::OpenSessionFile(fileName);
    Settle();
    TItemGrid grid(ItemMapPage(*loaded));
    ASSERT_EQ(grid.RowCount(), 3);
    EXPECT_EQ(grid.Dest(QStringLiteral("orders")), QStringLiteral("orders"));
    // The stored choice wins over the pairing by name, which would give lines.
    EXPECT_EQ(grid.Dest(QStringLiteral("lines")), QStringLiteral("lines_copy")) << "the user's choice, not the proposal";
    EXPECT_EQ(grid.Dest(QStringLiteral("only_here")), QStringLiteral("To Be Created"));
    EXPECT_EQ(TTableItemMapDestColumnOptions::FieldsMapsText(DestColumns(*loaded).FieldsMaps()), fieldsMaps);

    // A table that exists now is chosen for a stored "To Be Created".
    Sides->Target->Execute(QStringLiteral("create table only_here (id integer)"));
    std::unique_ptr<TConvertWizard> again = WizardLauncher::OpenSessionFile(fileName);
    Settle();
    EXPECT_EQ(TItemGrid(ItemMapPage(*again)).Dest(QStringLiteral("only_here")), QStringLiteral("only_here"));
}

TEST_P(ItemMapTest, ASessionBuiltThroughThePagesRunsEachItemWithItsFieldMap)
{
    // Nothing pairs lines with lines_t by name or field names by name: the
    // user chooses the table and maps id to a and note to c.
    Sides->Target->Execute(QStringLiteral("create table lines_t (a integer, b varchar(40), c varchar(40))"));
    std::unique_ptr<TConvertWizard> wizard = WizardOnItemMap({QStringLiteral("orders"), QStringLiteral("lines")});
    TItemGrid grid(ItemMapPage(*wizard));
    grid.ChooseDest(QStringLiteral("lines"), QStringLiteral("lines_t"));

    // Cancel keeps the stored map.
    const QString proposed = DestColumns(*wizard).FieldsMaps().Value(QStringLiteral("lines"));
    EXPECT_TRUE(proposed.startsWith(QStringLiteral("-1;id;;"))) << proposed.toStdString();
    EXPECT_TRUE(proposed.contains(QStringLiteral("|-1;note;;"))) << "nothing proposed, both fields included";
    // Scheduled before ClickFields, because the click opens the modal dialog and does not return
    // until it closes.
    OnModalDialog([](QDialog *dialog) {
        PickDestField(dialog, 0, QStringLiteral("a"));
        dialog->findChild<QAbstractButton *>(QStringLiteral("btnCancel"))->click();
    });
    grid.ClickFields(QStringLiteral("lines"));
    // Cancel leaves the item's stored field map as it was proposed.
    EXPECT_EQ(DestColumns(*wizard).FieldsMaps().Value(QStringLiteral("lines")), proposed);

    OnModalDialog([](QDialog *dialog) {
        EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Map Fields"));
        PickDestField(dialog, 0, QStringLiteral("a"));
        PickDestField(dialog, 1, QStringLiteral("c"));
        dialog->findChild<QAbstractButton *>(QStringLiteral("btnOK"))->click();
    });
    grid.ClickFields(QStringLiteral("lines"));
    const QString edited = DestColumns(*wizard).FieldsMaps().Value(QStringLiteral("lines"));
    // After OK, id maps to a and note to c in the stored map.
    EXPECT_TRUE(edited.startsWith(QStringLiteral("-1;id;a;")) && edited.contains(QStringLiteral("|-1;note;c;")))
        << edited.toStdString();

    Run(*wizard);
    // b has no source field, so it stays null; a and c carry id and note.
    EXPECT_EQ(TargetRows(QStringLiteral("select a, b, c from lines_t order by a")),
              QStringList({"1|<null>|note 1", "2|<null>|note 2", "3|<null>|note 3"}))
        << Output(*wizard).toStdString();
    EXPECT_EQ(TargetRows(QStringLiteral("select count(*), sum(qty) from orders")), QStringList{QStringLiteral("12|234")});
    // The target's own lines table gets no rows, since the item was pointed at lines_t.
    EXPECT_EQ(TargetRows(QStringLiteral("select count(*) from lines")), QStringList{QStringLiteral("0")});
}

// Each factory function raises for any type other than TableSet; the messages keep the spelling
// the factory uses.
TEST(ItemMapFactoryTest, TheColumnsOfTheItemMapAreMadeForTableSetsOnly)
{
    struct Case
    {
        std::function<void()> make;
        QString message;
    };
    const std::vector<Case> cases = {
        {[] { WizardObjectFactory::NewItemMapSourceColumnController(QStringLiteral("Table")); },
         "TDBToDBSessionObjectFactory.NewItemMapSourceColumnController Error SourceType: Table"},
        {[] { WizardObjectFactory::NewItemMapDestColumnController(QStringLiteral("Query")); },
         "TDBToDBSessionObjectFactory.NewItemMapDestColumnController Error DestType: Query"},
        {[] { WizardObjectFactory::NewItemMapFieldsConfigColumnController(QStringLiteral("Table")); },
         "TDBToDBSessionObjectFactory.NewItemMapFiledsConfigColumnController Error DestType: Table"},
    };
    for (const Case &c : cases) {
        // Any case that raises nothing is recorded as a failure naming the message it should have
        // given.
        try {
            c.make();
            ADD_FAILURE() << "no error for " << c.message.toStdString();
        } catch (const AppException &error) {
            EXPECT_EQ(error.message(), c.message);
        }
    }
    // With TableSet the same factory returns a controller.
    EXPECT_NE(WizardObjectFactory::NewItemMapSourceColumnController(QStringLiteral("TableSet")), nullptr);
}

} // namespace

// Each fixture test runs once with an SQLite source and once with a PostgreSQL source.
INSTANTIATE_TEST_SUITE_P(ItemMap, ItemMapTest, ::testing::Values("Sqlite", "Postgres"));
