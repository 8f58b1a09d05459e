// The field-mapping grid: the proposal by names, punctuation and position,
// a destination chosen by hand with its date format, the checks of the
// grid and of the update key, the map string, the options it loads and
// saves, the "Map Fields" dialog, and a session built through the target
// page that loads each source column into the field the grid chose.
#include "wizard/support/WizardDriver.h"

#include "app/AppException.h"
#include "app/NameValueList.h"
#include "formats/DateFormatParser.h"
#include "schema/TableStruct.h"
#include "session/ConvertSession.h"
#include "session/DestSetOptions.h"
#include "session/SourceSetOptions.h"
#include "session/TableDestOptions.h"
#include "session/TableSourceOptions.h"
#include "wizard/ConvertSessionViewConfiguration.h"
#include "wizard/FieldMapUIPackage.h"
#include "wizard/FieldsMapper.h"
#include "wizard/TableFieldMapController.h"
#include "wizard/TableFieldMapView.h"
#include "wizard/WizardLauncher.h"
#include "wizard/pages/ConvertDlg.h"
#include "wizard/pages/MapFieldsDlg.h"
#include "wizard/pages/SummaryDlg.h"

#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>
#include <vector>

using namespace wizardtest;

namespace {

// A row of the grid as "include|source|destination|format".
QStringList RowsOf(const TFieldMapView &view)
{
    // Each row becomes "x" or "-" for include, then the source, destination and format joined by
    // "|". A row with nothing chosen reads like "x|A||".
    QStringList rows;
    for (int row = 0; row < view.RowCount(); ++row)
        rows << QStringList{view.GetInclude(row) ? "x" : "-", view.GetSourceName(row), view.GetDestField(row),
                            view.GetFormat(row)}
                    .join(QLatin1Char('|'));
    return rows;
}

QStringList DestFields(const TFieldMapView &view)
{
    QStringList names;
    for (int row = 0; row < view.RowCount(); ++row)
        names << view.GetDestField(row);
    return names;
}

// Chooses a destination in the grid as a user does: opens the cell's
// editor and picks the entry.
void PickDestination(QTableWidget *grid, int row, const QString &name)
{
    // The current cell is set first so that editItem opens the delegate's editor on that exact
    // cell; indexWidget then finds that editor.
    grid->setCurrentCell(row, TFieldMapView::DestColumn);
    grid->editItem(grid->item(row, TFieldMapView::DestColumn));
    auto *editor = qobject_cast<QComboBox *>(grid->indexWidget(grid->model()->index(row, TFieldMapView::DestColumn)));
    ASSERT_NE(editor, nullptr) << "the destination cell has a choice editor";
    const int index = editor->findText(name);
    ASSERT_GE(index, 0) << name.toStdString();
    editor->setCurrentIndex(index);
    // A combo box emits activated only on a real user pick, not on setCurrentIndex. The test emits
    // it by hand so the code that reacts to a user's choice runs.
    emit editor->activated(index);
    Settle();
}

// The grid of the "Map Fields" dialog over real item options of the
// fixture's source and target.
class TGridRig
{
public:
    // Construction order matters: the source reads its table through AfterLoad before the
    // controller sees it, and the dialog's controls are bound before InitUI uses the package.
    TGridRig(const QString &sourceSchema, const QString &sourceTable, const QString &targetSchema,
             const QString &targetTable)
    {
        Source.SetSchema(sourceSchema);
        Source.SetItemName(sourceTable);
        Source.AfterLoad();
        Dest.SetSchema(targetSchema);
        Dest.SetTable(targetTable);
        Package.BindControls(&Dialog);
        Controller.SetSourceOptions(&Source);
        Controller.SetDestOptions(&Dest);
        Controller.InitUI(&Package);
    }

    // The view exists only after InitUI, which the constructor has already called.
    TFieldMapView &View() const { return *Controller.FieldMapView(); }
    QTableWidget *Grid() const { return Dialog.grdFields; }

    TTableSourceOptions Source;
    TTableDestOptions Dest;
    TMapFieldsDlg Dialog;
    TFieldMapUIPackage Package;
    // The controller holds pointers to the options and the package, and it is declared last so it
    // is destroyed before them.
    TTableFieldMapController Controller;
};

class FieldMapTest : public ::testing::Test
{
protected:
    // The fixture's own tests run on SQLite only; FieldMapPageTest below is the parameterised one.
    void SetUp() override { Sides = std::make_unique<TWizardSides>(QStringLiteral("Sqlite")); }
    void TearDown() override { Sides.reset(); }

    QStringList &Messages() { return Sides->Messages.Texts; }

    // A source table and a target table of the given (quoted) columns.
    std::unique_ptr<TGridRig> Rig(const QString &name, const QStringList &sourceColumns, const QStringList &targetColumns)
    {
        CreateTable(*Sides->Source, QStringLiteral("s_") + name, sourceColumns);
        CreateTable(*Sides->Target, QStringLiteral("t_") + name, targetColumns);
        auto rig = std::make_unique<TGridRig>(Sides->Source->Schema, QStringLiteral("s_") + name, Sides->Target->Schema,
                                              QStringLiteral("t_") + name);
        rig->Controller.DestChanged();
        return rig;
    }

    // A column text containing a space is taken as a full declaration, e.g. "happened date". Any
    // other is quoted and typed, e.g. first.name becomes "first.name" varchar(20); the quotes keep
    // its case and punctuation.
    static void CreateTable(const sessiontest::TSessionSide &side, const QString &table, const QStringList &columns)
    {
        QStringList declared;
        for (const QString &column : columns)
            declared << (column.contains(QLatin1Char(' ')) ? column : QLatin1Char('"') + column + QStringLiteral("\" varchar(20)"));
        side.Execute(QStringLiteral("create table %1 (%2)").arg(table, declared.join(QStringLiteral(", "))));
    }

    std::unique_ptr<TWizardSides> Sides;
};

TEST_F(FieldMapTest, ProposesByNameThenByPunctuationThenByPosition)
{
    struct Case
    {
        const char *name;
        QStringList source;
        QStringList target;
        QStringList expected;
    };
    // Name matches ignore case. A full stop, colon or backslash in a source name matches an
    // underscore in the target. Matching by position applies only when the counts are equal:
    // "position" has 3 and 3, while "fewer" has 3 against 4, so nothing is proposed there. In
    // "taken", A would get ID by position, but ID already went to the source ID by name, so A
    // stays empty.
    const std::vector<Case> cases = {
        {"case", {"Id", "NAME"}, {"name", "ID"}, {"ID", "name"}},
        {"stop", {"first.name", "LAST.NAME"}, {"LAST_NAME", "First_Name"}, {"First_Name", "LAST_NAME"}},
        {"colon", {"a:b", "c\\d", "e.f"}, {"C_D", "e_f", "A_B", "unused"}, {"A_B", "C_D", "e_f"}},
        {"position", {"A", "B", "C"}, {"X", "Y", "Z"}, {"X", "Y", "Z"}},
        {"fewer", {"A", "B", "C"}, {"W", "X", "Y", "Z"}, {"", "", ""}},
        // A field some row takes by its name is not given to another by position.
        {"taken", {"A", "ID"}, {"ID", "B"}, {"", "ID"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<TGridRig> rig = Rig(QString::fromLatin1(c.name), c.source, c.target);
        // There is one row per source column, in source order, and every row starts out included.
        EXPECT_EQ(rig->View().RowCount(), c.source.size());
        EXPECT_EQ(DestFields(rig->View()), c.expected);
        for (int row = 0; row < rig->View().RowCount(); ++row) {
            EXPECT_TRUE(rig->View().GetInclude(row));
            EXPECT_EQ(rig->View().GetSourceName(row), c.source.at(row));
        }
    }
}

TEST_F(FieldMapTest, NoProposalWithoutATargetAndNoneForAnEmptySource)
{
    CreateTable(*Sides->Source, QStringLiteral("s_alone"), {"A", "B"});
    // With an empty target table name, the rows still list the source but propose no destination.
    TGridRig noTarget(Sides->Source->Schema, QStringLiteral("s_alone"), Sides->Target->Schema, QString());
    noTarget.Controller.DestChanged();
    EXPECT_EQ(RowsOf(noTarget.View()), QStringList({"x|A||", "x|B||"})) << "rows for the source, nothing proposed";

    // Without a source table there are no rows, and the map string is empty.
    TGridRig noSource(Sides->Source->Schema, QString(), Sides->Target->Schema, QStringLiteral("orders"));
    noSource.Controller.DestChanged();
    EXPECT_EQ(noSource.View().RowCount(), 0);
    EXPECT_EQ(noSource.Controller.GetMapString(), QString());
}

TEST_F(FieldMapTest, DestinationChosenByHandGetsTheDateFormatOfItsSamples)
{
    CreateTable(*Sides->Source, QStringLiteral("s_dates"), {"when_text varchar(20)", "label varchar(20)"});
    CreateTable(*Sides->Target, QStringLiteral("t_dates"), {"happened date", "label varchar(20)", "other varchar(20)"});
    Sides->Source->Execute(QStringLiteral("insert into s_dates values ('2024-01-31', 'a'), ('2023-12-01', 'b')"));
    TGridRig rig(Sides->Source->Schema, QStringLiteral("s_dates"), Sides->Target->Schema, QStringLiteral("t_dates"));
    rig.Controller.DestChanged();
    // when_text matches no target name, and the counts differ (2 against 3), so only label is
    // proposed.
    ASSERT_EQ(DestFields(rig.View()), QStringList({"", "label"}));
    TDateFormatParser *parser = rig.Dest.GetDestStruct()->DateParser();
    ASSERT_NE(parser, nullptr);
    EXPECT_FALSE(rig.Grid()->isColumnHidden(TFieldMapView::FormatColumn)) << "the target's parser knows formats";
    EXPECT_EQ(rig.View().FormatList(), parser->FormatChoices());

    PickDestination(rig.Grid(), 0, QStringLiteral("happened"));
    EXPECT_EQ(rig.View().GetDestField(0), QStringLiteral("happened"));
    const QString detected = rig.View().GetFormat(0);
    EXPECT_FALSE(detected.isEmpty());
    // On a hand pick of a date field, the format is the one the target's parser detects over the
    // source's sample rows of that column, here the two ISO-like texts.
    EXPECT_EQ(detected, parser->DetectColumnDBFormat(rig.Source.SampleRows, 0));

    PickDestination(rig.Grid(), 0, QStringLiteral("other"));
    EXPECT_EQ(rig.View().GetFormat(0), QString()) << "a text field gets no date format";
    // SetDestField matches the list without regard to case and stores the list's spelling. A name
    // not in the list clears the cell.
    rig.View().SetDestField(0, QStringLiteral("HAPPENED"));
    EXPECT_EQ(rig.View().GetDestField(0), QStringLiteral("happened")) << "the list's own spelling";
    rig.View().SetDestField(0, QStringLiteral("missing"));
    EXPECT_EQ(rig.View().GetDestField(0), QString());
}

TEST_F(FieldMapTest, GridChecksNameTheRowsAndSelectTheOffendingOne)
{
    std::unique_ptr<TGridRig> rig = Rig(QStringLiteral("six"), {"a", "b", "c", "d", "e", "f"}, {"a", "b", "c", "d", "e", "f"});
    TFieldMapView &view = rig->View();
    EXPECT_TRUE(rig->Controller.Validate());

    // Rows 4 and 1 now share "b". Messages count rows from 1, so this reads "#5 … #2", and the
    // later of the two rows is selected.
    view.SetDestField(4, QStringLiteral("b"));
    Messages().clear();
    EXPECT_FALSE(rig->Controller.Validate());
    EXPECT_EQ(Messages(), QStringList{QStringLiteral("field #5 should not same as field #2 please change it.")});
    EXPECT_EQ(view.SelectedRow(), 4);

    // Duplicates count only among included rows.
    view.SetInclude(4, false);
    EXPECT_TRUE(rig->Controller.Validate()) << "a row left out does not count";

    view.SetDestField(2, QString());
    Messages().clear();
    EXPECT_FALSE(rig->Controller.Validate());
    EXPECT_EQ(Messages(), QStringList{QStringLiteral("please config field #3")});
    EXPECT_EQ(view.SelectedRow(), 2);

    // With every row excluded, the check asks for a selection and names no row.
    rig->Package.btnSelectNone->click();
    for (int row = 0; row < view.RowCount(); ++row)
        EXPECT_FALSE(view.GetInclude(row));
    Messages().clear();
    EXPECT_FALSE(rig->Controller.Validate());
    EXPECT_EQ(Messages(), QStringList{QStringLiteral("please select table fields.")});

    rig->Package.btnSelectAll->click();
    for (int row = 0; row < view.RowCount(); ++row)
        EXPECT_TRUE(view.GetInclude(row));
}

TEST_F(FieldMapTest, MapStringReadBackGivesTheSameGrid)
{
    std::unique_ptr<TGridRig> first = Rig(QStringLiteral("map"), {"id", "first.name", "note"}, {"id", "first_name", "note"});
    first->View().SetInclude(2, false);
    first->View().SetFormat(0, QStringLiteral("yyyy-mm-dd"));
    first->View().SetDestField(1, QString());
    const QString text = first->Controller.GetMapString();
    // Entries are separated by "|" and elements by ";": include flag (-1 or 0), source,
    // destination, format, then a last element written as 0. Row 1's cleared destination leaves
    // two empty elements, and row 2 is written even though it is excluded.
    EXPECT_EQ(text, QStringLiteral("-1;id;id;yyyy-mm-dd;0|-1;first.name;;;0|0;note;note;;0"));

    // The second rig gets its target fields through AfterLoad with no DestChanged, so the grid
    // comes only from the map string.
    TGridRig second(Sides->Source->Schema, QStringLiteral("s_map"), Sides->Target->Schema, QStringLiteral("t_map"));
    second.Dest.AfterLoad();
    second.Controller.SetMapString(text);
    EXPECT_EQ(RowsOf(second.View()), RowsOf(first->View()));
    EXPECT_EQ(second.Controller.GetMapString(), text);

    // Entries of three and four elements, flags written as words.
    second.Controller.SetMapString(QStringLiteral("True;id;ID|false;first.name;first_name;fmt"));
    EXPECT_EQ(RowsOf(second.View()), QStringList({"x|id|id|", "-|first.name|first_name|fmt"}));
    // An entry of two elements and a flag that is neither a number nor a known word both throw,
    // and the grid keeps its previous rows.
    EXPECT_THROW(second.Controller.SetMapString(QStringLiteral("-1;id")), AppException);
    EXPECT_THROW(second.Controller.SetMapString(QStringLiteral("maybe;id;id")), AppException);
    EXPECT_EQ(RowsOf(second.View()), QStringList({"x|id|id|", "-|first.name|first_name|fmt"}))
        << "a text that cannot be read leaves the grid as it was";
}

TEST_F(FieldMapTest, SavesTheIncludedRowsInOrderAndLoadsThemBack)
{
    // Position proposes a→w, b→x, c→y, d→z. After the edits, a→y, c→w, d→z, with b excluded.
    std::unique_ptr<TGridRig> rig = Rig(QStringLiteral("save"), {"a", "b", "c", "d"}, {"w", "x", "y", "z"});
    TFieldMapView &view = rig->View();
    view.SetInclude(1, false);
    view.SetDestField(2, QStringLiteral("w"));
    view.SetDestField(0, QStringLiteral("y"));
    rig->Controller.SaveSessionOptions();
    EXPECT_TRUE(rig->Source.MapColumns);
    // Saving stores the indexes of the included rows, and the destination names are stored in that
    // same order, so the two lists pair up entry by entry.
    EXPECT_EQ(rig->Source.SelectedColumns, QStringList({"0", "2", "3"}));
    EXPECT_EQ(rig->Dest.DestFieldNames(), QStringList({"y", "w", "z"}));

    TGridRig loaded(Sides->Source->Schema, QStringLiteral("s_save"), Sides->Target->Schema, QStringLiteral("t_save"));
    loaded.Dest.AfterLoad();
    loaded.Source.SelectedColumns = rig->Source.SelectedColumns;
    loaded.Source.MapColumns = true;
    loaded.Dest.ReplaceFields({{"y", "", "NULL", false}, {"w", "", "NULL", false}, {"z", "", "NULL", false}});
    loaded.Controller.LoadSessionOptions();
    EXPECT_EQ(RowsOf(loaded.View()), QStringList({"x|a|y|", "-|b||", "x|c|w|", "x|d|z|"}));

    // A selection in the user's order: each column keeps its own field.
    loaded.Source.SelectedColumns = QStringList{"3", "0"};
    loaded.Dest.ReplaceFields({{"x", "", "", false}, {"w", "", "", false}});
    loaded.Controller.LoadSessionOptions();
    EXPECT_EQ(RowsOf(loaded.View()), QStringList({"x|a|w|", "-|b||", "-|c||", "x|d|x|"}));

    // A session without a mapping shows the proposal.
    loaded.Source.SelectedColumns.clear();
    loaded.Dest.ClearFields();
    loaded.Controller.LoadSessionOptions();
    EXPECT_EQ(DestFields(loaded.View()), QStringList({"w", "x", "y", "z"}));
}

TEST_F(FieldMapTest, MapFieldsDialogShowsTheStoredMapOrAProposalAndChecksOnOK)
{
    CreateTable(*Sides->Source, QStringLiteral("s_dlg"), {"k", "v.1"});
    CreateTable(*Sides->Target, QStringLiteral("t_dlg"), {"K", "v_1", "spare"});
    TTableSourceOptions source;
    source.SetSchema(Sides->Source->Schema);
    source.SetItemName(QStringLiteral("s_dlg"));
    source.AfterLoad();
    TTableDestOptions dest;
    dest.SetSchema(Sides->Target->Schema);
    dest.SetTable(QStringLiteral("t_dlg"));
    TNameValueList maps;
    TTableFieldMapController controller;
    TFieldsMapper mapper;
    mapper.SetFieldMapController(&controller);
    mapper.SetSourceOptions(&source);
    mapper.SetDestOptions(&dest);
    mapper.SetMapStrings(&maps);
    // The mapper creates the dialog and sets up its grid from the controller, the options and the
    // map strings.
    TMapFieldsDlg *dialog = mapper.Dialog();
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Map Fields"));
    QStringList captions;
    for (int column = 0; column < dialog->grdFields->columnCount(); ++column)
        captions << dialog->grdFields->horizontalHeaderItem(column)->text();
    EXPECT_EQ(captions.mid(0, 4), QStringList({"Include", "Source Field", "Destination Field", "Date Format"}));
    EXPECT_TRUE(dialog->grdFields->isColumnHidden(TFieldMapView::NullIfColumn));

    // Tab goes through the grid, then the buttons as they stand; with
    // LB_WIZARD_SHOTS set, the open dialog is also pictured.
    QStringList tabOrder;
    // The timer fires from inside ShowFor, which returns only after the dialog closes, so this
    // lambda is what inspects and closes the dialog.
    QTimer::singleShot(0, dialog, [dialog, &tabOrder] {
        tabOrder = TabOrder(dialog, QStringLiteral("grdFields"), 200);
        const QString shots = qEnvironmentVariable("LB_WIZARD_SHOTS");
        if (!shots.isEmpty())
            dialog->grab().save(QStringLiteral("%1/MapFieldsDlg-x%2.png")
                                    .arg(shots, qEnvironmentVariable("QT_SCALE_FACTOR", QStringLiteral("1"))));
        dialog->btnOK->click();
    });
    // ShowFor gives true when the dialog is closed with OK.
    EXPECT_TRUE(mapper.ShowFor(QStringLiteral("s_dlg")));
    EXPECT_EQ(tabOrder, QStringList({"grdFields", "btnSelectAll", "btnSelectNone", "btnOK", "btnCancel"}));
    // No map is stored for s_dlg, so the grid holds the proposal: k→K by case, v.1→v_1 by
    // punctuation.
    EXPECT_EQ(mapper.GetMapString(), QStringLiteral("-1;k;K;;0|-1;v.1;v_1;;0")) << "a fresh proposal";

    // A stored map for the table takes precedence over the proposal, even though its second row
    // has no destination.
    maps.SetValue(QStringLiteral("s_dlg"), QStringLiteral("-1;k;spare;;0|-1;v.1;;;0"));
    QString shown;
    // OK with a row that has no destination keeps the dialog open; Cancel closes it.
    QTimer::singleShot(0, dialog, [&] {
        shown = mapper.GetMapString();
        dialog->btnOK->click();
        QTimer::singleShot(0, dialog, [&] {
            EXPECT_TRUE(dialog->isVisible());
            dialog->btnCancel->click();
        });
    });
    Messages().clear();
    EXPECT_FALSE(mapper.ShowFor(QStringLiteral("s_dlg")));
    EXPECT_EQ(shown, QStringLiteral("-1;k;spare;;0|-1;v.1;;;0")) << "the stored map";
    EXPECT_EQ(Messages(), QStringList{QStringLiteral("please config field #2")});
}

// The wizard's target page, against both source kinds.
class FieldMapPageTest : public WizardDatabaseTest
{
protected:
    // The source table and the target table of the page tests: the target
    // has the columns in another order, one renamed with an underscore for
    // the source's full stop, and one more.
    void CreatePeople()
    {
        // The target lists the columns in another order, spells first_name with an underscore, has
        // an extra column, and quotes "ID" so that name matches keep its case.
        Sides->Source->Execute(QStringLiteral(
            "create table people (\"ID\" integer, \"FIRST.NAME\" varchar(20), \"AGE\" integer, \"NOTE\" varchar(20))"));
        Sides->Source->Execute(QStringLiteral("insert into people values (1, 'ann', 30, 'n1')"));
        Sides->Source->Execute(QStringLiteral("insert into people values (2, 'bob', 41, 'n2')"));
        Sides->Target->Execute(QStringLiteral(
            "create table people (note varchar(20), extra integer, age integer, first_name varchar(20), \"ID\" integer)"));
    }

    std::unique_ptr<TConvertWizard> WizardOnTargetPage(const QString &sourceTable)
    {
        return TableWizardOnTargetPage(sourceTable, Messages());
    }

    static TFieldMapView &ViewOf(TConvertWizard &wizard)
    {
        return *wizard.Configuration().FieldMapController()->FieldMapView();
    }
};

TEST_P(FieldMapPageTest, TargetPageShowsTheColumnsMapProposedForTheChosenTable)
{
    CreatePeople();
    std::unique_ptr<TConvertWizard> wizard = WizardOnTargetPage(QStringLiteral("people"));
    TWizardDlg *page = wizard->DestPage();
    EXPECT_EQ(Control<QLabel>(page, "lblColumnsMap")->text(), QStringLiteral("Columns Map"));
    auto *grid = Control<QTableWidget>(page, "grdFields");
    QStringList captions;
    for (int column = 0; column < grid->columnCount(); ++column)
        captions << grid->horizontalHeaderItem(column)->text();
    // The target page names its columns differently from the "Map Fields" dialog, although they
    // are the same view columns.
    EXPECT_EQ(captions, QStringList({"Include", "File Column", "Table Field", "Date/Number Format", "NULLIF"}));
    EXPECT_TRUE(grid->isColumnHidden(TFieldMapView::NullIfColumn)) << "this program's factory does not use NULLIF";
    EXPECT_TRUE(grid->isVisible());
    EXPECT_EQ(RowsOf(ViewOf(*wizard)),
              QStringList({"x|ID|ID|", "x|FIRST.NAME|first_name|", "x|AGE|age|", "x|NOTE|note|"}));

    // Changing the target table re-runs the proposal against the new table's fields.
    ASSERT_TRUE(Choose(page, "cbbDestTable", QStringLiteral("lines")));
    EXPECT_EQ(DestFields(ViewOf(*wizard)), QStringList({"id", "", "", "note"})) << "proposed afresh for the new table";
}

TEST_P(FieldMapPageTest, TabVisitsTheColumnsMapBeforeTheWizardsButtons)
{
    CreatePeople();
    std::unique_ptr<TConvertWizard> wizard = WizardOnTargetPage(QStringLiteral("people"));
    // The page's own controls come first, then the grid and its two buttons, then the wizard's
    // navigation buttons.
    const QStringList expected = {"cbbDestTable", "btnNewTable",   "btnRefreshTables", "cbbLoadType", "grdFields",
                                  "btnSelectAll", "btnSelectNone", "btnBack",          "btnNext",     "btnCancel"};
    EXPECT_EQ(TabOrder(wizard->DestPage(), expected.first(), 80), expected);
}

TEST_P(FieldMapPageTest, UpdateKeyLeftOutOfTheMapKeepsTheWizardOnThePage)
{
    CreatePeople();
    std::unique_ptr<TConvertWizard> wizard = WizardOnTargetPage(QStringLiteral("people"));
    TWizardDlg *page = wizard->DestPage();
    // With the Update load type, the chosen key must stay among the included rows; leaving ID out
    // stops Next with a message and keeps the page.
    ASSERT_TRUE(Choose(page, "cbbLoadType", QStringLiteral("Update")));
    ASSERT_TRUE(Choose(page, "cbbUpdateKey", QStringLiteral("ID")));
    ViewOf(*wizard).SetInclude(0, false);
    Messages().clear();
    Click(page, "btnNext");
    EXPECT_EQ(Messages(), QStringList{QStringLiteral("Please check Update Key: ID")});
    EXPECT_TRUE(page->isVisible());

    ViewOf(*wizard).SetInclude(0, true);
    Messages().clear();
    Click(page, "btnNext");
    EXPECT_TRUE(Messages().isEmpty()) << Messages().join(" / ").toStdString();
    EXPECT_TRUE(wizard->SummaryPage()->isVisible());
}

TEST_P(FieldMapPageTest, TheRunLoadsEachColumnIntoTheFieldTheGridChose)
{
    CreatePeople();
    const QString fileName = Sides->Path(QStringLiteral("people.uld"));
    {
        std::unique_ptr<TConvertWizard> wizard = WizardOnTargetPage(QStringLiteral("people"));
        TWizardDlg *page = wizard->DestPage();
        ASSERT_TRUE(Choose(page, "cbbLoadType", QStringLiteral("Append")));
        TFieldMapView &view = ViewOf(*wizard);
        view.SetInclude(3, false);
        // NOTE is excluded and AGE is moved to extra, so the target's age and note stay null while
        // extra receives the ages.
        PickDestination(Control<QTableWidget>(page, "grdFields"), 2, QStringLiteral("extra"));
        Click(page, "btnNext");
        ASSERT_TRUE(wizard->SummaryPage()->isVisible()) << Messages().join(" / ").toStdString();
        Click(wizard->SummaryPage(), "btnNext");
        EXPECT_EQ(Sides->Target->Rows(QStringLiteral("select \"ID\", first_name, age, extra, note from people order by 1")),
                  QStringList({"1|ann|<null>|30|<null>", "2|bob|<null>|41|<null>"}))
            << wizard->RunPage()->memOutput->toPlainText().toStdString();
        // The session is saved inside this scope, so the first wizard is gone before the file is
        // reopened.
        wizard->Session().SaveToFile(fileName);
    }
    // Emptying the target means the second check sees only the rows written by the reopened
    // session.
    Sides->Target->Execute(QStringLiteral("delete from people"));

    std::unique_ptr<TConvertWizard> reopened = WizardLauncher::OpenSessionFile(fileName);
    Settle();
    // The reopened grid reproduces the saved choices, with the excluded NOTE row shown without a
    // destination.
    EXPECT_EQ(RowsOf(ViewOf(*reopened)),
              QStringList({"x|ID|ID|", "x|FIRST.NAME|first_name|", "x|AGE|extra|", "-|NOTE||"}))
        << "the saved map is shown again";
    // The reopened wizard starts on its summary page, so Next there runs the load.
    Click(reopened->SummaryPage(), "btnNext");
    EXPECT_EQ(Sides->Target->Rows(QStringLiteral("select \"ID\", first_name, age, extra, note from people order by 1")),
              QStringList({"1|ann|<null>|30|<null>", "2|bob|<null>|41|<null>"}))
        << reopened->RunPage()->memOutput->toPlainText().toStdString();
}

// The grid hides its NULLIF column here, so a proposal sets none: texts that
// merely read "null" in another letter case stay the texts they are.
TEST_P(FieldMapPageTest, ProposedMapLoadsTextsThatReadNullAsTheyAre)
{
    CreatePeople();
    // Row 3 holds texts that spell null in other cases, and they must arrive unchanged.
    Sides->Source->Execute(QStringLiteral("insert into people values (3, 'NULL', 52, 'Null')"));
    std::unique_ptr<TConvertWizard> wizard = WizardOnTargetPage(QStringLiteral("people"));
    TFieldMapView &view = ViewOf(*wizard);
    for (int row = 0; row < view.RowCount(); ++row)
        EXPECT_EQ(view.GetNullIf(row), QString()) << "row " << row;
    Click(wizard->DestPage(), "btnNext");
    ASSERT_TRUE(wizard->SummaryPage()->isVisible()) << Messages().join(" / ").toStdString();
    Click(wizard->SummaryPage(), "btnNext");
    EXPECT_EQ(Sides->Target->Rows(QStringLiteral("select first_name, note from people where \"ID\" = 3")),
              QStringList{QStringLiteral("NULL|Null")})
        << wizard->RunPage()->memOutput->toPlainText().toStdString();
}

TEST_P(FieldMapPageTest, ManyToOneMapsTheColumnsOfTheChosenTables)
{
    CreatePeople();
    Sides->Source->Execute(QStringLiteral(
        "create table people_too (\"ID\" integer, \"FIRST.NAME\" varchar(20), \"AGE\" integer, \"NOTE\" varchar(20))"));
    Sides->Source->Execute(QStringLiteral("insert into people_too values (3, 'cy', 52, 'n3')"));
    // Only the tables whose names start with "people" are checked, which picks people and
    // people_too.
    std::unique_ptr<TConvertWizard> wizard = WizardLauncher::NewWizard(QStringLiteral("TableSetToTable"));
    wizard->Start();
    Settle();
    TWizardDlg *first = wizard->Pages().front();
    Click(first, "btnSelectNone");
    auto *items = Control<QTableWidget>(first, "grdTableList");
    for (int row = 0; row < items->rowCount(); ++row) {
        if (items->item(row, 1)->text().startsWith(QLatin1String("people")))
            items->item(row, 0)->setCheckState(Qt::Checked);
    }
    Click(first, "btnNext");
    TWizardDlg *page = wizard->DestPage();
    ASSERT_TRUE(page->isVisible()) << Messages().join(" / ").toStdString();
    ASSERT_TRUE(Choose(page, "cbbDestTable", QStringLiteral("people")));
    // Both chosen tables have the same columns, so the grid shows one set of rows for them.
    EXPECT_EQ(RowsOf(ViewOf(*wizard)),
              QStringList({"x|ID|ID|", "x|FIRST.NAME|first_name|", "x|AGE|age|", "x|NOTE|note|"}));
    // Excluding FIRST.NAME leaves first_name null in the rows from both tables.
    ViewOf(*wizard).SetInclude(1, false);
    Click(page, "btnNext");
    ASSERT_TRUE(wizard->SummaryPage()->isVisible()) << Messages().join(" / ").toStdString();
    Click(wizard->SummaryPage(), "btnNext");
    EXPECT_EQ(Sides->Target->Rows(QStringLiteral("select \"ID\", first_name, age, note from people order by 1")),
              QStringList({"1|<null>|30|n1", "2|<null>|41|n2", "3|<null>|52|n3"}))
        << wizard->RunPage()->memOutput->toPlainText().toStdString();
}

} // namespace

// Every TEST_P above runs once against SQLite and once against PostgreSQL.
INSTANTIATE_TEST_SUITE_P(FieldMap, FieldMapPageTest, ::testing::Values("Sqlite", "Postgres"));
