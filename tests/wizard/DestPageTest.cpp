// The target table page: the table named like the source is proposed, the
// update key list shows for updates with the single-column unique columns
// first, the page's checks keep the wizard on it, the New Table button opens
// the create-table dialog filled from the source and selects what it created,
// and a session built through the pages runs into the chosen table.
#include "wizard/support/WizardDriver.h"

#include "db/TableInfo.h"
#include "schema/CreateTableDialog.h"
#include "schema/TableCreator.h"
#include "session/ConvertSession.h"
#include "session/DestBatchDBOptions.h"
#include "session/DestSetOptions.h"
#include "session/NItemDestSetOptions.h"
#include "session/SchemaContainOptions.h"
#include "wizard/ConvertSessionViewConfiguration.h"
#include "session/TableDestOptions.h"
#include "wizard/WizardLauncher.h"
#include "wizard/WizardServices.h"
#include "wizard/pages/ConvertDlg.h"
#include "wizard/pages/SummaryDlg.h"

#include <QFile>
#include <QLabel>
#include <QRadioButton>
#include <QTableWidget>
#include <QPushButton>
#include <QPlainTextEdit>
#include <functional>
#include <vector>

using namespace wizardtest;

namespace {

// What the create-table dialog was filled with; outlives the dialog.
struct DialogRecord
{
    QString schema;
    QString proposedName;
    QStringList columns;
    // Set only by LoadTableInfo, so it tells a dialog filled from a source table apart from one
    // filled from a field list.
    bool fromTableInfo = false;
    // Counts ShowModal calls; the New Table test expects exactly one per click.
    int shown = 0;
};

// Stands in for the desktop's create-table dialog: records how it was
// filled, then, as a user renaming the table and pressing Create would,
// runs the creator's DDL for the name the test gives.
class CreatingDialog : public TCreateTableDialog
{
public:
    CreatingDialog(DialogRecord &record, QString finalName) : r(record), m_finalName(std::move(finalName)) {}
    // The creator is kept but not owned, and ShowModal dereferences it, so the page must call this
    // before showing the dialog.
    void SetTableCreator(TTableCreator *creator) override { m_creator = creator; }
    void SetDictionary(TDBDictionary *) override {}
    // The schema goes into the table info too, so the DDL that ShowModal runs creates the table in
    // the schema the page chose.
    void SelectSchema(const QString &schema) override { r.schema = m_info.Schema = schema; }
    void SetTableName(const QString &name) override { r.proposedName = name; }
    // Only the proposal is recorded; ShowModal overwrites the table name with the test's final
    // name before creating.
    void SetFieldList(const TNameValueList &fields) override
    {
        m_info.FieldNames = fields.Names();
        m_info.FieldTypes = fields;
    }
    void FillFromFieldList() override {}
    // Replaces the whole table info, so a schema given earlier through SelectSchema gives way to
    // info.Schema.
    void LoadTableInfo(const TTableInfo &info) override
    {
        m_info = info;
        r.fromTableInfo = true;
        r.schema = info.Schema;
        r.proposedName = info.Table;
    }
    // Columns are recorded at show time, whichever setter filled them; the table is then created
    // under m_finalName, as though the user had renamed it and pressed Create.
    bool ShowModal() override
    {
        ++r.shown;
        r.columns = m_info.FieldNames;
        m_info.Table = m_finalName;
        m_creator->SetTableInfo(&m_info);
        m_created = m_creator->CreateTable();
        return m_created;
    }
    bool TableCreated() const override { return m_created; }
    // After ShowModal this is the final name, which the page is expected to select in its table
    // list.
    QString TableName() const override { return m_info.Table; }

private:
    DialogRecord &r;
    QString m_finalName;
    TTableCreator *m_creator = nullptr;
    TTableInfo m_info;
    bool m_created = false;
};

class DestPageTest : public WizardDatabaseTest
{
protected:
    void TearDown() override
    {
        TCreateTableDialog::Install({});
        WizardDatabaseTest::TearDown();
    }

    // Drives a table wizard through its source page onto the target page; messages shown meanwhile
    // are collected in Messages().
    std::unique_ptr<TConvertWizard> WizardOnTargetPage(const QString &sourceTable)
    {
        return TableWizardOnTargetPage(sourceTable, Messages());
    }

    QString CurrentText(TWizardDlg *page, const char *combo) { return Control<QComboBox>(page, combo)->currentText(); }
};

TEST_P(DestPageTest, TheSourcesNameIsProposedAndUpdatesAskForAKeyUniqueColumnsFirst)
{
    Sides->Target->Execute(QStringLiteral("create table keyed (a integer, b integer, c integer)"));
    // The unique index makes c the only single-column unique column, so the update key list is
    // expected as c first, then a and b.
    Sides->Target->Execute(QStringLiteral("create unique index keyed_c on keyed (c)"));
    std::unique_ptr<TConvertWizard> wizard = WizardOnTargetPage(QStringLiteral("lines"));
    TWizardDlg *page = wizard->DestPage();
    EXPECT_EQ(CurrentText(page, "cbbDestTable"), QStringLiteral("lines")) << "the target table of the source's name";
    EXPECT_TRUE(Items(page, "cbbDestTable").contains(QStringLiteral("keyed")));
    // The key list is hidden for the default load type and only appears for updating types such as
    // Upsert.
    EXPECT_FALSE(Control<QComboBox>(page, "cbbUpdateKey")->isVisible());

    ASSERT_TRUE(Choose(page, "cbbLoadType", QStringLiteral("Upsert")));
    EXPECT_TRUE(Control<QComboBox>(page, "cbbUpdateKey")->isVisible());
    EXPECT_TRUE(Control<QLabel>(page, "lblUpdateKey")->isVisible());
    ASSERT_TRUE(Choose(page, "cbbDestTable", QStringLiteral("keyed")));
    EXPECT_EQ(Items(page, "cbbUpdateKey"), QStringList({"c", "a", "b"}));

    ASSERT_TRUE(Choose(page, "cbbLoadType", QStringLiteral("Update")));
    Messages().clear();
    // Pressing Next with Update but no key chosen must show a message and keep the wizard on this
    // page.
    Click(page, "btnNext");
    EXPECT_EQ(Messages(), QStringList{QStringLiteral("select update key")});
    EXPECT_TRUE(page->isVisible()) << "the wizard stays on the target page";

    ASSERT_TRUE(Choose(page, "cbbLoadType", QStringLiteral("Append")));
    EXPECT_FALSE(Control<QComboBox>(page, "cbbUpdateKey")->isVisible());
    // An index of -1 leaves no table chosen, which the page's check reports as the missing table
    // name.
    Control<QComboBox>(page, "cbbDestTable")->setCurrentIndex(-1);
    Messages().clear();
    Click(page, "btnNext");
    EXPECT_EQ(Messages(), QStringList{QStringLiteral("select table name")});
}

TEST_P(DestPageTest, ASessionBuiltThroughThePagesRunsIntoTheChosenTable)
{
    std::unique_ptr<TConvertWizard> wizard = WizardOnTargetPage(QStringLiteral("orders"));
    TWizardDlg *page = wizard->DestPage();
    EXPECT_EQ(CurrentText(page, "cbbDestTable"), QStringLiteral("orders"));
    ASSERT_TRUE(Choose(page, "cbbLoadType", QStringLiteral("Append")));
    Click(page, "btnNext");
    ASSERT_TRUE(wizard->SummaryPage()->isVisible()) << Messages().join(" / ").toStdString();
    // A table-to-table session holds table target options, which the static_cast assumes.
    auto &dest = static_cast<TTableDestOptions &>(*wizard->Session().DestSetOptions().GetDestOptions());
    EXPECT_EQ(dest.Table(), QStringLiteral("orders"));
    EXPECT_EQ(dest.LoadType(), QStringLiteral("Append"));

    Click(wizard->SummaryPage(), "btnNext");
    // Rows joins each row's columns with "|": 12 rows whose quantities sum to 234.
    EXPECT_EQ(Sides->Target->Rows(QStringLiteral("select count(*), sum(qty) from orders")),
              QStringList{QStringLiteral("12|234")})
        << wizard->RunPage()->memOutput->toPlainText().toStdString();
}

TEST_P(DestPageTest, ShowDataAndCountRunTheChosenTableInATargetSqlWindow)
{
    // A first wizard without any SQL window opener checks that the buttons are hidden; it is
    // closed before the opener is installed.
    std::unique_ptr<TConvertWizard> withoutWindow = WizardOnTargetPage(QStringLiteral("orders"));
    EXPECT_FALSE(Control<QPushButton>(withoutWindow->DestPage(), "btnShowTableData")->isVisible())
        << "without the main window there is no SQL window to open";
    withoutWindow.reset();

    // The opener captures opened by reference, so it is removed again at the end of the test,
    // before opened goes out of scope.
    std::vector<std::pair<WizardServices::TSqlWindowSide, QString>> opened;
    WizardServices::SetSqlWindowOpener(
        [&opened](WizardServices::TSqlWindowSide side, const QString &sql) { opened.emplace_back(side, sql); });
    std::unique_ptr<TConvertWizard> wizard = WizardOnTargetPage(QStringLiteral("orders"));
    TWizardDlg *page = wizard->DestPage();
    auto *showData = Control<QPushButton>(page, "btnShowTableData");
    auto *showCount = Control<QPushButton>(page, "btnShowTableCount");
    EXPECT_TRUE(showData->isVisible());
    EXPECT_TRUE(showData->isEnabled());
    Click(page, "btnShowTableData");
    Click(page, "btnShowTableCount");
    // With no table chosen the count button is disabled, so the click after Settle opens nothing
    // and only two windows are recorded.
    Control<QComboBox>(page, "cbbDestTable")->setCurrentIndex(-1);
    Settle();
    EXPECT_FALSE(showCount->isEnabled()) << "no table chosen";
    Click(page, "btnShowTableCount");
    WizardServices::SetSqlWindowOpener({});

    // The expected SQL names the table with its schema, main, both in double quotes.
    const QString table = QStringLiteral("\"main\".\"orders\"");
    ASSERT_EQ(opened.size(), 2u);
    EXPECT_EQ(opened[0].first, WizardServices::TSqlWindowSide::Target);
    EXPECT_EQ(opened[0].second, QStringLiteral("select * from ") + table);
    EXPECT_EQ(opened[1].first, WizardServices::TSqlWindowSide::Target);
    EXPECT_EQ(opened[1].second, QStringLiteral("select count(1) from ") + table);
}

TEST_P(DestPageTest, NewTableFillsTheDialogFromTheSourceAndSelectsTheCreatedTable)
{
    struct Case
    {
        const char *wizardKind;
        std::function<void(TWizardDlg *)> chooseSource;
        bool fromTableInfo;
        QString proposedName;
        QStringList columns;
    };
    // TableToTable fills the dialog through LoadTableInfo with the source table's name and all its
    // columns; QueryToTable through a field list from the query, with "Data" as the proposed name
    // and only the selected columns in query order.
    const std::vector<Case> cases = {
        {"TableToTable", [](TWizardDlg *page) { Choose(page, "cbbSourceTable", QStringLiteral("orders")); }, true,
         QStringLiteral("orders"), {"id", "name", "qty"}},
        {"QueryToTable",
         [](TWizardDlg *page) {
             Control<QPlainTextEdit>(page, "edtSql")->setPlainText(QStringLiteral("select qty, name from orders"));
             Click(page, "btnGetFields");
         },
         false, QStringLiteral("Data"), {"qty", "name"}},
    };
    // With no dialog factory installed, New Table is disabled.
    std::unique_ptr<TConvertWizard> withoutDialog = WizardOnTargetPage(QStringLiteral("lines"));
    EXPECT_FALSE(Control<QPushButton>(withoutDialog->DestPage(), "btnNewTable")->isEnabled())
        << "a run without windows has no dialog to create a table with";

    for (const Case &c : cases) {
        SCOPED_TRACE(c.wizardKind);
        // For example "fresh_tabletotable", so the two cases create different tables.
        const QString created = QStringLiteral("fresh_") + QString::fromLatin1(c.wizardKind).toLower();
        DialogRecord record;
        // The factory captures record and created by reference; both live through this loop pass,
        // and the next pass installs a new factory before they go away.
        TCreateTableDialog::Install([&] { return std::make_unique<CreatingDialog>(record, created); });
        std::unique_ptr<TConvertWizard> wizard = WizardLauncher::NewWizard(QString::fromLatin1(c.wizardKind));
        wizard->Start();
        Settle();
        // The first page is the source page, where each case picks its source before moving on to
        // the target page.
        c.chooseSource(wizard->Pages().front());
        Click(wizard->Pages().front(), "btnNext");
        TWizardDlg *page = wizard->DestPage();
        ASSERT_TRUE(page->isVisible()) << Messages().join(" / ").toStdString();
        ASSERT_TRUE(Control<QPushButton>(page, "btnNewTable")->isEnabled());

        Click(page, "btnNewTable");
        ASSERT_EQ(record.shown, 1) << Messages().join(" / ").toStdString();
        EXPECT_EQ(record.fromTableInfo, c.fromTableInfo);
        EXPECT_EQ(record.schema, Sides->Target->Schema) << "the page's target schema";
        EXPECT_EQ(record.proposedName, c.proposedName);
        EXPECT_EQ(record.columns, c.columns) << "the dialog starts from the source's columns";
        EXPECT_EQ(CurrentText(page, "cbbDestTable"), created);
        EXPECT_EQ(Sides->Target->Rows("select name from pragma_table_info('" + created + "')"), c.columns)
            << "the table exists in the target with the source's columns";
    }
}

// A many-to-many session whose file ends without a final line break.
TEST_P(DestPageTest, ManyToManyTargetPageListsTheSchemasTablesAndKeepsTheImportType)
{
    const QString fileName = Sides->Path(QStringLiteral("all.ula"));
    {
        QFile file(fileName);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QStringList{"[Load]", "ConvertType=TableSetToTableSet", "SourceType=TableSet", "DestType=TableSet",
                               "SourceSchema=" + Sides->Source->Schema, "SelectedItems=orders",
                               "DestSchema=" + Sides->Target->Schema, "LoadType=Append", "TableMaps=-1;orders;orders"}
                       .join("\r\n")
                       .toUtf8());
    }
    std::unique_ptr<TConvertWizard> wizard = WizardLauncher::OpenSessionFile(fileName);
    Settle();
    TWizardDlg *page = wizard->DestPage();
    auto *append = Control<QRadioButton>(page, "rbAppend");
    auto *replace = Control<QRadioButton>(page, "rbReplace");
    EXPECT_TRUE(append->isChecked());
    EXPECT_FALSE(replace->isChecked());
    auto *tables = Control<QTableWidget>(page, "grdTableList");
    QStringList names;
    for (int row = 0; row < tables->rowCount(); ++row)
        names << tables->item(row, 0)->text();
    // The rows are sorted, since only the set of target tables is checked: the source's tables as
    // the base fixture makes them.
    names.sort();
    EXPECT_EQ(names, QStringList({"empty_one", "lines", "orders"}));

    replace->setChecked(true);
    // Writes the page's controls back into the session, so the switch to Replace is there when the
    // options are read below.
    wizard->Configuration().SaveSessionOptions();
    auto &set = static_cast<TNItemDestSetOptions &>(wizard->Session().DestSetOptions());
    // A dynamic_cast checked by ASSERT_NE, so a container of another type ends the test instead of
    // being dereferenced.
    auto *container = dynamic_cast<TSchemaContainOptions *>(set.GetContainer());
    ASSERT_NE(container, nullptr);
    EXPECT_EQ(container->BatchOptions().LoadType(), QStringLiteral("Replace"));
    EXPECT_EQ(container->Schema(), Sides->Target->Schema);
}

} // namespace

INSTANTIATE_TEST_SUITE_P(Sources, DestPageTest, ::testing::Values("Sqlite", "Postgres"));
