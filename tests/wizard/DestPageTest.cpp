// The target table page: the table named like the source is proposed, the
// update key list shows for updates with the single-column unique columns
// first, the page's checks keep the wizard on it, the New Table button goes
// through the hook the desktop layer installs, and a session built through
// the pages runs into the chosen table.
#include "wizard/support/WizardDriver.h"

#include "session/ConvertSession.h"
#include "session/DestBatchDBOptions.h"
#include "session/DestSetOptions.h"
#include "session/NItemDestSetOptions.h"
#include "session/SchemaContainOptions.h"
#include "wizard/ConvertSessionViewConfiguration.h"
#include "session/TableDestOptions.h"
#include "wizard/DestTableCreateHook.h"
#include "wizard/WizardLauncher.h"
#include "wizard/pages/ConvertDlg.h"
#include "wizard/pages/SummaryDlg.h"

#include <QFile>
#include <QLabel>
#include <QRadioButton>
#include <QTableWidget>
#include <QPushButton>
#include <QPlainTextEdit>

using namespace wizardtest;

namespace {

class DestPageTest : public WizardDatabaseTest
{
protected:
    void TearDown() override
    {
        DestTableCreateHook::Install({});
        WizardDatabaseTest::TearDown();
    }

    // A table-to-table wizard on the target page with the source table chosen.
    std::unique_ptr<TConvertWizard> WizardOnTargetPage(const QString &sourceTable)
    {
        std::unique_ptr<TConvertWizard> wizard = WizardLauncher::NewWizard(QStringLiteral("TableToTable"));
        wizard->Start();
        Settle();
        TWizardDlg *first = wizard->Pages().front();
        EXPECT_TRUE(Choose(first, "cbbSourceTable", sourceTable));
        Click(first, "btnNext");
        EXPECT_TRUE(wizard->DestPage()->isVisible());
        return wizard;
    }

    QString CurrentText(TWizardDlg *page, const char *combo) { return Control<QComboBox>(page, combo)->currentText(); }
};

TEST_P(DestPageTest, TheSourcesNameIsProposedAndUpdatesAskForAKeyUniqueColumnsFirst)
{
    Sides->Target->Execute(QStringLiteral("create table keyed (a integer, b integer, c integer)"));
    Sides->Target->Execute(QStringLiteral("create unique index keyed_c on keyed (c)"));
    std::unique_ptr<TConvertWizard> wizard = WizardOnTargetPage(QStringLiteral("lines"));
    TWizardDlg *page = wizard->DestPage();
    EXPECT_EQ(CurrentText(page, "cbbDestTable"), QStringLiteral("lines")) << "the target table of the source's name";
    EXPECT_TRUE(Items(page, "cbbDestTable").contains(QStringLiteral("keyed")));
    EXPECT_FALSE(Control<QComboBox>(page, "cbbUpdateKey")->isVisible());

    ASSERT_TRUE(Choose(page, "cbbLoadType", QStringLiteral("Upsert")));
    EXPECT_TRUE(Control<QComboBox>(page, "cbbUpdateKey")->isVisible());
    EXPECT_TRUE(Control<QLabel>(page, "lblUpdateKey")->isVisible());
    ASSERT_TRUE(Choose(page, "cbbDestTable", QStringLiteral("keyed")));
    EXPECT_EQ(Items(page, "cbbUpdateKey"), QStringList({"c", "a", "b"}));

    ASSERT_TRUE(Choose(page, "cbbLoadType", QStringLiteral("Update")));
    Messages().clear();
    Click(page, "btnNext");
    EXPECT_EQ(Messages(), QStringList{QStringLiteral("select update key")});
    EXPECT_TRUE(page->isVisible()) << "the wizard stays on the target page";

    ASSERT_TRUE(Choose(page, "cbbLoadType", QStringLiteral("Append")));
    EXPECT_FALSE(Control<QComboBox>(page, "cbbUpdateKey")->isVisible());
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
    auto &dest = static_cast<TTableDestOptions &>(*wizard->Session().DestSetOptions().GetDestOptions());
    EXPECT_EQ(dest.Table(), QStringLiteral("orders"));
    EXPECT_EQ(dest.LoadType(), QStringLiteral("Append"));

    Click(wizard->SummaryPage(), "btnNext");
    EXPECT_EQ(Sides->Target->Rows(QStringLiteral("select count(*), sum(qty) from orders")),
              QStringList{QStringLiteral("12|234")})
        << wizard->RunPage()->memOutput->toPlainText().toStdString();
}

TEST_P(DestPageTest, NewTableGoesThroughTheInstalledHookAndSelectsTheCreatedTable)
{
    std::unique_ptr<TConvertWizard> wizard = WizardOnTargetPage(QStringLiteral("lines"));
    TWizardDlg *page = wizard->DestPage();
    QString askedSchema;
    DestTableCreateHook::Install([&](QWidget *, const QString &schema, TSourceOptions *source) {
        askedSchema = schema;
        EXPECT_NE(source, nullptr) << "the dialog is filled from the source item";
        Sides->Target->Execute(QStringLiteral("create table fresh_lines (id integer, note varchar(40))"));
        return QStringLiteral("fresh_lines");
    });
    // The hook was installed after the page was built: a page built now enables its button.
    std::unique_ptr<TConvertWizard> second = WizardOnTargetPage(QStringLiteral("lines"));
    auto *button = Control<QPushButton>(second->DestPage(), "btnNewTable");
    ASSERT_TRUE(button->isEnabled());
    Click(second->DestPage(), "btnNewTable");
    EXPECT_EQ(askedSchema, Sides->Target->Schema);
    EXPECT_TRUE(Items(second->DestPage(), "cbbDestTable").contains(QStringLiteral("fresh_lines")));
    EXPECT_EQ(CurrentText(second->DestPage(), "cbbDestTable"), QStringLiteral("fresh_lines"));
    EXPECT_FALSE(Control<QPushButton>(page, "btnNewTable")->isEnabled()) << "without the hook there is no dialog";
}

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
    names.sort();
    EXPECT_EQ(names, QStringList({"empty_one", "lines", "orders"}));

    replace->setChecked(true);
    wizard->Configuration().SaveSessionOptions();
    auto &set = static_cast<TNItemDestSetOptions &>(wizard->Session().DestSetOptions());
    auto *container = dynamic_cast<TSchemaContainOptions *>(set.GetContainer());
    ASSERT_NE(container, nullptr);
    EXPECT_EQ(container->BatchOptions().LoadType(), QStringLiteral("Replace"));
    EXPECT_EQ(container->Schema(), Sides->Target->Schema);
}

} // namespace

INSTANTIATE_TEST_SUITE_P(Sources, DestPageTest, ::testing::Values("Sqlite", "Postgres"));
