/*
 * Exercises the create-table dialog once per kind, against SQLite and PostgreSQL, filling its
 * column and index grids the way a user would and then calling Confirm. The fixture routes the
 * dialog's plain messages and SQL messages into lists, and the SQL handler also keeps the latest
 * statement. Each test can therefore check both what the dialog said and the DDL it ran. The
 * results are then confirmed in the database itself, through the dictionary's table list and
 * through inserts that must pass or fail.
 */
#include "db/DBDictionary.h"
#include "db/TableInfo.h"
#include "db_access/TestServers.h"
#include "ui/CreateTableDlg.h"
#include "ui/support/UiTestSide.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolButton>
#include <gtest/gtest.h>

using uitest::TUiTestSide;

namespace {

// Parameterised by kind name. SetUp gives every test a fresh side and a fresh dialog bound to that
// side's factory.
class CreateTableDlgTest : public ::testing::TestWithParam<const char *>
{
public: // the validation cases fill the dialog through the fixture

    void SetUp() override
    {
        LB_REQUIRE_KIND(GetParam());
        Side = std::make_unique<TUiTestSide>(QString::fromLatin1(GetParam()));
        Dialog = std::make_unique<TCreateTableDlg>(&Side->Factory);
        // Validation texts and prompts collect in Messages. SQL outcomes collect in SqlMessages,
        // and Ddl holds the statement of the latest one.
        Dialog->SetMessageHandler([this](const QString &message) { Messages << message; });
        Dialog->SetSqlMessageHandler([this](const QString &message, const QString &sql) {
            SqlMessages << message;
            Ddl = sql;
        });
    }

    QTableWidget *Columns() const { return Dialog->findChild<QTableWidget *>("grdColumns"); }
    QTableWidget *Indexes() const { return Dialog->findChild<QTableWidget *>("grdIndexes"); }
    // PostgreSQL and SQLite spell the same 40-character text type differently.
    QString TextType() const { return Side->IsPostgres() ? "character varying(40)" : "varchar(40)"; }

    void AddColumn(const QString &name, const QString &type, bool primaryKey = false, bool notNull = false)
    {
        // InsertColumn makes its new row the current one, and that is how the row is found here.
        Dialog->InsertColumn();
        const int row = Columns()->currentRow();
        Columns()->item(row, TCreateTableDlg::colName)->setText(name);
        Columns()->item(row, TCreateTableDlg::colType)->setText(type);
        // A primary key also forces not null, so a key column is never left nullable, in line with
        // the dialog clearing the key when not null is cleared.
        Columns()->item(row, TCreateTableDlg::colNotNull)->setCheckState(notNull || primaryKey ? Qt::Checked : Qt::Unchecked);
        Columns()->item(row, TCreateTableDlg::colPrimaryKey)->setCheckState(primaryKey ? Qt::Checked : Qt::Unchecked);
    }

    void AddIndex(const QString &name, const QString &columns, const QString &type)
    {
        Dialog->InsertIndex();
        const int row = Indexes()->currentRow();
        Indexes()->item(row, TCreateTableDlg::idxName)->setText(name);
        Indexes()->item(row, TCreateTableDlg::idxColumns)->setText(columns);
        Indexes()->item(row, TCreateTableDlg::idxType)->setText(type);
    }

    // Any exception from the statement counts as a rejection, whether it comes from a constraint
    // or from anything else.
    bool InsertSucceeds(const QString &sql)
    {
        try {
            Side->Execute(sql);
            return true;
        } catch (const std::exception &) {
            return false;
        }
    }

    std::unique_ptr<TUiTestSide> Side;
    std::unique_ptr<TCreateTableDlg> Dialog;
    QStringList Messages;
    QStringList SqlMessages;
    QString Ddl;
};

TEST_P(CreateTableDlgTest, CreatesTheTableWithItsKeyAndIndexes)
{
    Dialog->SetTableName("people");
    AddColumn("id", "integer", true);
    AddColumn("email", TextType());
    AddColumn("city", TextType());
    AddIndex("ix_email", "email", "UNIQUE");
    // The padded column list checks that index columns are trimmed before the DDL is built.
    AddIndex("ix_city", " city ", "NON_UNIQUE");
    Dialog->show();
    Dialog->Confirm();

    // Exactly one SQL message, the success text, is expected. On failure the DDL and any plain
    // messages are printed with it.
    ASSERT_EQ(SqlMessages, QStringList{"Table created."}) << Ddl.toStdString() << Messages.join("; ").toStdString();
    EXPECT_TRUE(Dialog->TableCreated());
    EXPECT_FALSE(Dialog->isVisible()) << "closed after creating";
    EXPECT_TRUE(Ddl.contains("PRIMARY KEY(\"id\")")) << Ddl.toStdString();
    EXPECT_TRUE(Ddl.contains("create unique index")) << Ddl.toStdString();
    // The count finds only ix_city, because "create unique index" does not contain the text
    // "create index".
    EXPECT_EQ(Ddl.count("create index"), 1) << Ddl.toStdString();
    EXPECT_TRUE(Side->Factory.GetDictionary()->GetTables(Side->Schema).contains("people"));

    // The database keeps the chosen key and unique index.
    EXPECT_TRUE(InsertSucceeds("insert into people values (1, 'a@x', 'Oslo')"));
    // Reusing id 1 breaks the primary key.
    EXPECT_FALSE(InsertSucceeds("insert into people values (1, 'b@x', 'Oslo')")) << "primary key";
    // A new id with an email already present breaks only ix_email.
    EXPECT_FALSE(InsertSucceeds("insert into people values (2, 'a@x', 'Oslo')")) << "unique index";
    // Repeating a city is allowed because ix_city is NON_UNIQUE.
    EXPECT_TRUE(InsertSucceeds("insert into people values (3, 'c@x', 'Oslo')")) << "the city index is not unique";
}

TEST_P(CreateTableDlgTest, FailedCreateIsToldAndTheDialogStaysOpen)
{
    // The table already exists before Confirm, so the create statement fails in the database and
    // not in validation.
    Side->Execute("create table taken (id integer)");
    Dialog->SetTableName("taken");
    AddColumn("id", "integer");
    Dialog->show();
    Dialog->Confirm();
    ASSERT_EQ(SqlMessages.size(), 1);
    // Only the fixed opening phrase is checked, because the database's own reason may follow it.
    EXPECT_TRUE(SqlMessages[0].startsWith("Table create failed.")) << SqlMessages[0].toStdString();
    EXPECT_TRUE(Ddl.startsWith("create table")) << Ddl.toStdString();
    EXPECT_FALSE(Dialog->TableCreated());
    // A failed create leaves the dialog open so the form can be changed and confirmed again.
    EXPECT_TRUE(Dialog->isVisible());
}

// One validation scenario: how to fill the form, the single message expected, and the grid cell
// that must be selected afterwards.
struct TValidationCase
{
    const char *name;
    std::function<void(CreateTableDlgTest &)> fill;
    QString message;
    int row;    // the selected cell, -1 when the focus goes elsewhere
    // The expected current column, compared only when row is zero or more.
    int column;
};

TEST_P(CreateTableDlgTest, ValidationStopsAtTheFirstFault)
{
    // The large-object type name for the kind, used by the key-on-large-object case.
    const QString lob = Side->IsPostgres() ? "bytea" : "blob";
    const TValidationCase cases[] = {
        {"no name", [](CreateTableDlgTest &) {}, "Please input Table Name", -1, -1},
        {"bad name", [](CreateTableDlgTest &t) { t.Dialog->findChild<QLineEdit *>("edtTableName")->setText("a(b"); },
         "Table Name can not contain char \" (  \".", -1, -1},
        {"no columns", [](CreateTableDlgTest &t) { t.Dialog->SetTableName("t1"); }, "No Field, Please add", -1, -1},
        {"nameless column",
         [](CreateTableDlgTest &t) {
             t.Dialog->SetTableName("t1");
             t.AddColumn("a", "integer");
             // The empty name sits on the second row, so the message reads "Row: 2" while the
             // selected row index is 1.
             t.AddColumn("", "integer");
         },
         "Please input Field Name, Row: 2", 1, TCreateTableDlg::colName},
        {"no type",
         [](CreateTableDlgTest &t) {
             t.Dialog->SetTableName("t1");
             t.AddColumn("a", "");
         },
         "Please select Data Type, Row: 1", 0, TCreateTableDlg::colType},
        {"key on a large object",
         [lob](CreateTableDlgTest &t) {
             t.Dialog->SetTableName("t1");
             t.AddColumn("a", "integer");
             // A key on a large-object column is refused, and the message quotes the type as it
             // was typed.
             t.AddColumn("b", lob, true);
         },
         "can not set primary key to data type " + lob, 1, TCreateTableDlg::colPrimaryKey},
        {"duplicate column",
         [](CreateTableDlgTest &t) {
             t.Dialog->SetTableName("t1");
             t.AddColumn("a", "integer");
             t.AddColumn("b", "integer");
             // " a " is trimmed before comparison and clashes with row 1. Messages count rows from
             // 1, so row 3 is selected as index 2.
             t.AddColumn(" a ", "integer");
         },
         "Duplicate column name \"a\" at row 1 and row 3", 2, TCreateTableDlg::colName},
        {"index without columns",
         [](CreateTableDlgTest &t) {
             t.Dialog->SetTableName("t1");
             t.AddColumn("a", "integer");
             t.AddIndex("ix", "", "UNIQUE");
         },
         "Please input Columns, Row: 1", 0, TCreateTableDlg::idxColumns},
        {"duplicate index",
         [](CreateTableDlgTest &t) {
             t.Dialog->SetTableName("t1");
             t.AddColumn("a", "integer");
             t.AddIndex("ix", "a", "UNIQUE");
             // The index name repeats while the uniqueness differs, so names must be unique
             // whatever their type.
             t.AddIndex("ix", "a", "NON_UNIQUE");
         },
         "Duplicate index name \"ix\" at row 1 and row 2", 1, TCreateTableDlg::idxName},
    };
    for (const TValidationCase &c : cases) {
        // Each case gets a new dialog so grid rows do not carry over from the case before. Only
        // the plain handler is wired, since no case is expected to reach SQL.
        Dialog = std::make_unique<TCreateTableDlg>(&Side->Factory);
        Dialog->SetMessageHandler([this](const QString &message) { Messages << message; });
        Messages.clear();
        c.fill(*this);
        Dialog->show();
        Dialog->Confirm();
        EXPECT_EQ(Messages, QStringList{c.message}) << c.name;
        EXPECT_TRUE(Dialog->isVisible()) << c.name;
        EXPECT_FALSE(Dialog->TableCreated()) << c.name;
        if (c.row >= 0) {
            // Case names containing "index" select the index grid; every other case selects the
            // column grid.
            QTableWidget *grid = QString(c.name).contains("index") ? Indexes() : Columns();
            EXPECT_EQ(grid->currentRow(), c.row) << c.name;
            EXPECT_EQ(grid->currentColumn(), c.column) << c.name;
        }
    }
    // Checked once after all the cases: none of them may have created t1.
    EXPECT_FALSE(Side->Factory.GetDictionary()->GetTables(Side->Schema).contains("t1"));
}

TEST_P(CreateTableDlgTest, PrefilledFromASourceStructureWithUniqueCleanNames)
{
    TTableInfo source;
    source.Schema = Side->Schema;
    // Names with a space, a hyphen and a dot exercise the dialog's cleaning of names and its
    // handling of duplicates.
    source.Table = "order lines";
    source.FieldNames = QStringList{"line id", "item-name", "item.name", "item name", "qty"};
    source.FieldTypes.SetValue("line id", "integer");
    source.FieldTypes.SetValue("qty", "integer");
    source.PrimaryKey.SetValue("line id", "-1");
    source.NotNull.SetValue("line id", "true");
    source.Identity.SetValue("line id", "0");
    source.Defaults.SetValue("qty", "1");
    source.IndexColumns.SetValue("ix_qty", "qty");
    source.Uniqueness.SetValue("ix_qty", "NON_UNIQUE");
    Dialog->LoadTableInfo(source);

    // The space in the table name becomes an underscore.
    EXPECT_EQ(Dialog->TableName(), "order_lines");
    QStringList names;
    for (int row = 0; row < Columns()->rowCount(); ++row)
        names << Columns()->item(row, TCreateTableDlg::colName)->text();
    // Worked example: "item-name" becomes item_name. "item.name" also cleans to item_name, which
    // is taken, so it becomes item_name_1. "item name" cleans to item_name and then meets
    // item_name_1 as well, so it becomes item_name_1_1.
    EXPECT_EQ(names, (QStringList{"line_id", "item_name", "item_name_1", "item_name_1_1", "qty"}));
    // item_name has no type in the source, so it receives the creator's default type.
    EXPECT_EQ(Columns()->item(1, TCreateTableDlg::colType)->text(), Side->IsPostgres() ? "character varying(255)" : "text")
        << "the creator's default type where the source has none";
    EXPECT_EQ(Columns()->item(0, TCreateTableDlg::colPrimaryKey)->checkState(), Qt::Checked);
    EXPECT_EQ(Columns()->item(0, TCreateTableDlg::colNotNull)->checkState(), Qt::Checked);
    EXPECT_EQ(Columns()->item(4, TCreateTableDlg::colDefault)->text(), "1");
    ASSERT_EQ(Indexes()->rowCount(), 1);
    EXPECT_EQ(Indexes()->item(0, TCreateTableDlg::idxType)->text(), "NON_UNIQUE");

    const TTableInfo built = Dialog->BuildTableInfo();
    // Only PostgreSQL carries the schema into the built info; for SQLite the schema is empty.
    EXPECT_EQ(built.Schema, Side->IsPostgres() ? Side->Schema : QString());
    EXPECT_TRUE(built.IsPrimaryKey("line_id"));
    EXPECT_EQ(built.IndexColumns.Value("ix_qty"), "qty");

    Dialog->show();
    Dialog->Confirm();
    ASSERT_EQ(SqlMessages, QStringList{"Table created."}) << Ddl.toStdString();
    // The table exists and is empty straight after creation.
    EXPECT_EQ(Side->Rows("select count(*) from order_lines"), QStringList{"0"});
    // Only line_id is given, so qty has to take its default of 1.
    Side->Execute("insert into order_lines (line_id) values (5)");
    EXPECT_EQ(Side->Rows("select qty from order_lines"), QStringList{"1"}) << "the default came through";
}

TEST_P(CreateTableDlgTest, ClearingNotNullClearsKeyAndAutoIncrement)
{
    AddColumn("id", "integer", true);
    // Auto increment is ticked first, so clearing not null can be seen to clear it as well as the
    // key.
    Columns()->item(0, TCreateTableDlg::colAutoIncrement)->setCheckState(Qt::Checked);
    Columns()->item(0, TCreateTableDlg::colNotNull)->setCheckState(Qt::Unchecked);
    EXPECT_EQ(Columns()->item(0, TCreateTableDlg::colPrimaryKey)->checkState(), Qt::Unchecked);
    EXPECT_EQ(Columns()->item(0, TCreateTableDlg::colAutoIncrement)->checkState(), Qt::Unchecked);
}

TEST_P(CreateTableDlgTest, SqlViewShowsTheDdlOfTheForm)
{
    Dialog->SetTableName("t2");
    AddColumn("id", "integer", true);
    Dialog->ShowSqlView();
    EXPECT_TRUE(Dialog->ShowsSqlView());
    // The button's text names the view now on screen: "View SQL" in the SQL view and "View Form"
    // in the form view.
    EXPECT_EQ(Dialog->findChild<QToolButton *>("btnChangeView")->text(), "View SQL");
    const QString sql = Dialog->findChild<QPlainTextEdit *>("synSql")->toPlainText();
    EXPECT_TRUE(sql.startsWith("create table")) << sql.toStdString();
    // The table name appears double-quoted in the generated DDL.
    EXPECT_TRUE(sql.contains("\"t2\"")) << sql.toStdString();
    Dialog->ShowFormView();
    EXPECT_FALSE(Dialog->ShowsSqlView());
    EXPECT_EQ(Dialog->findChild<QToolButton *>("btnChangeView")->text(), "View Form");
}

TEST_P(CreateTableDlgTest, StructureViewerIsReadOnlyAndCreatesNothing)
{
    Side->Execute("create table shown_t (id integer primary key, name varchar(20))");
    const std::unique_ptr<TTableInfo> info = Side->Factory.GetDictionary()->GetTableInfo(Side->Schema, "shown_t");
    // Read-only mode is set before loading, and afterwards the editing buttons are hidden and the
    // cells cannot be edited.
    Dialog->SetReadOnly();
    Dialog->LoadTableInfo(*info);
    EXPECT_TRUE(Dialog->findChild<QToolButton *>("btnInsertColumn")->isHidden());
    EXPECT_TRUE(Dialog->findChild<QToolButton *>("btnDeleteIndex")->isHidden());
    ASSERT_EQ(Columns()->rowCount(), 2);
    EXPECT_FALSE(Columns()->item(1, TCreateTableDlg::colName)->flags() & Qt::ItemIsEditable);
    EXPECT_EQ(Columns()->item(0, TCreateTableDlg::colPrimaryKey)->checkState(), Qt::Checked);
    Dialog->show();
    // In read-only mode Confirm only closes the dialog; it sends no SQL and reports no table as
    // created.
    Dialog->Confirm();
    EXPECT_FALSE(Dialog->isVisible());
    EXPECT_TRUE(SqlMessages.isEmpty());
    EXPECT_FALSE(Dialog->TableCreated());
}

TEST_P(CreateTableDlgTest, DeleteWithoutSelectionAsksForOne)
{
    AddColumn("a", "integer");
    AddColumn("b", "integer");
    // Clearing the current cell leaves no row selected, so the delete shows its prompt and removes
    // nothing.
    Columns()->setCurrentCell(-1, -1);
    Dialog->DeleteColumn();
    EXPECT_EQ(Messages, QStringList{"Please select the COLUMN you want to delete."});
    EXPECT_EQ(Columns()->rowCount(), 2);
    // With row 0 selected the delete removes a, leaving b as the only row.
    Columns()->setCurrentCell(0, 0);
    Dialog->DeleteColumn();
    ASSERT_EQ(Columns()->rowCount(), 1);
    EXPECT_EQ(Columns()->item(0, 0)->text(), "b");
}

// Every test runs once per kind, and the values are the kind names TUiTestSide accepts.
INSTANTIATE_TEST_SUITE_P(Kinds, CreateTableDlgTest, ::testing::Values("Sqlite", "Postgres"));

} // namespace
