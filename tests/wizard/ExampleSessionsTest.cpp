// The example session files of the project, written by the sessions layer's
// own rules, open in the wizard of their kind over the sample database,
// with their choices on the source pages; a file that names no kind opens
// by its extension, and a file of no kind is refused before any page shows.
#include "wizard/support/WizardDriver.h"
#include "support/ErrorOf.h"
#include "wizard/1To1Wizard.h"
#include "wizard/NTo1Wizard.h"
#include "wizard/NToNWizard.h"
#include "wizard/WizardLauncher.h"
#include "wizard/pages/SummaryDlg.h"

#include <QFile>
#include <QPlainTextEdit>
#include <QProcess>
#include <QTableWidget>
#include <typeinfo>

#ifndef LB_SOURCE_DIR
// Without a build-supplied source directory, the example script and session paths resolve against
// the current working directory.
#define LB_SOURCE_DIR "."
#endif

using namespace wizardtest;

namespace {

QString SourceDir()
{
    return QString::fromLatin1(LB_SOURCE_DIR);
}

// Reads the table list of a source page: column 0 holds the check box and column 1 the item name.
// A page without a "grdTableList" grid yields an empty list, because the null grid ends the loop
// before any row is read.
QStringList CheckedItems(TWizardDlg *page)
{
    QStringList names;
    auto *grid = Control<QTableWidget>(page, "grdTableList");
    for (int row = 0; grid && row < grid->rowCount(); ++row) {
        if (grid->item(row, 0)->checkState() == Qt::Checked)
            names << grid->item(row, 1)->text();
    }
    return names;
}

class ExampleSessionsTest : public ::testing::Test
{
protected:
    // Each test gets a fresh sample database built by the project's script in a temporary
    // directory. A byte copy of it serves as the target, so source and target start equal but are
    // separate files.
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        const QString source = m_dir.filePath(QStringLiteral("shop.db"));
        QProcess script;
        script.start(QStringLiteral("bash"), {SourceDir() + QStringLiteral("/examples/create-sample-db.sh"), source});
        // waitForFinished gives false on a timeout (here 60 seconds) or when bash cannot start.
        // Either way the test stops before exitCode is read.
        ASSERT_TRUE(script.waitForFinished(60000));
        ASSERT_EQ(script.exitCode(), 0) << "the sample database could not be made: "
                                        << script.readAllStandardError().toStdString();
        // QFile::copy does not overwrite, which holds here because the temporary directory is new
        // for each fixture.
        ASSERT_TRUE(QFile::copy(source, m_dir.filePath(QStringLiteral("copy.db"))));
        // The classes are registered before the sides are made and before the factory is
        // installed, which the later session loading relies on.
        sessiontest::RegisterAllClasses();
        RegisterWizardClasses();
        Source = std::make_unique<sessiontest::TSessionSide>(sessiontest::TSessionSide::Source, QStringLiteral("Sqlite"), source);
        Target = std::make_unique<sessiontest::TSessionSide>(sessiontest::TSessionSide::Target, QStringLiteral("Sqlite"),
                                                             m_dir.filePath(QStringLiteral("copy.db")));
        // The global store and the message sink point at members of this fixture, so TearDown must
        // clear them before the fixture is destroyed.
        ConvertGlobalStore::SetSessionObjectFactory(&Factory);
        SetUserMessage(&Messages);
    }

    void TearDown() override
    {
        // Teardown runs in the reverse order of SetUp: the global hooks are detached first, then
        // the sides are released.
        SetUserMessage(nullptr);
        ConvertGlobalStore::SetSessionObjectFactory(nullptr);
        Target.reset();
        Source.reset();
    }

    // Example reads from the checked-in examples in the source tree; Path names a scratch file in
    // the temporary directory.
    QString Example(const char *name) const { return SourceDir() + QStringLiteral("/examples/sessions/") + QLatin1String(name); }
    QString Path(const char *name) const { return m_dir.filePath(QLatin1String(name)); }

    std::unique_ptr<sessiontest::TSessionSide> Source;
    std::unique_ptr<sessiontest::TSessionSide> Target;
    TDBToDBSessionObjectFactory Factory;
    TRecordedMessages Messages;

private:
    UserStoreSandbox m_store;
    QTemporaryDir m_dir;
};

} // namespace

TEST_F(ExampleSessionsTest, EachExampleOpensInTheWizardOfItsKindWithItsChoices)
{
    struct TCase
    {
        const char *file;
        const std::type_info &wizardClass;
        const char *firstPage;
        std::function<void(TWizardDlg *)> check;
    };
    // Each case pairs an example file with the wizard class it must open, the object name of that
    // wizard's first page and a check of that page's controls.
    const TCase cases[] = {
        {"customers.uld", typeid(T1To1Wizard), "OpenTableDlg",
         [](TWizardDlg *page) {
             EXPECT_EQ(Control<QComboBox>(page, "cbbSourceTable")->currentText(), QStringLiteral("customers"));
             EXPECT_GT(Control<QTableWidget>(page, "grdData")->rowCount(), 0);
         }},
        {"open-lines.ulq", typeid(T1To1Wizard), "OpenQueryDlg",
         [](TWizardDlg *page) {
             const QString sql = Control<QPlainTextEdit>(page, "edtSql")->toPlainText();
             EXPECT_TRUE(sql.startsWith(QStringLiteral("select l.order_id"))) << sql.toStdString();
             // The stored query spans three lines, so exactly two line breaks must survive the
             // save and the reload.
             EXPECT_EQ(sql.count(QLatin1Char('\n')), 2) << "the stored line breaks come back";
         }},
        {"orders.uls", typeid(TNTo1Wizard), "SelectSourceDBSchemaDlg",
         [](TWizardDlg *page) { EXPECT_EQ(CheckedItems(page), QStringList({"orders"})); }},
        {"shop-to-sqlite.ula", typeid(TNToNWizard), "SelectSourceDBSchemaDlg",
         [](TWizardDlg *page) {
             QStringList checked = CheckedItems(page);
             checked.sort();
             EXPECT_EQ(checked, QStringList({"customers", "order_lines", "orders", "products", "shipments"}));
         }},
    };
    for (const TCase &c : cases) {
        // SCOPED_TRACE tags every failure in this iteration with the file name.
        SCOPED_TRACE(c.file);
        std::unique_ptr<TConvertWizard> wizard = WizardLauncher::OpenSessionFile(Example(c.file));
        Settle();
        // typeid on the dereferenced pointer gives the dynamic class, so this compares the
        // concrete wizard kind and not the TConvertWizard base.
        EXPECT_EQ(typeid(*wizard), c.wizardClass);
        EXPECT_EQ(wizard->Pages().front()->objectName(), QLatin1String(c.firstPage));
        // An opened session lands on the summary page while the first page still holds the loaded
        // choices.
        EXPECT_TRUE(wizard->SummaryPage()->isVisible());
        c.check(wizard->Pages().front());
        // Any message raised while opening shows up here, joined with " / ".
        EXPECT_TRUE(Messages.Texts.isEmpty()) << Messages.Texts.join(" / ").toStdString();
    }
}

TEST_F(ExampleSessionsTest, AFileWithoutKindKeysOpensByItsExtensionAndAFileOfNoKindIsRefused)
{
    const QString bare = Path("bare.uls");
    {
        QFile file(bare);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // The file carries no kind keys, only the schema and two items, so the ".uls" extension
        // alone must choose the many-to-one wizard. Both named items come back checked.
        file.write("[Load]\r\nSourceSchema=main\r\nSelectedItems=orders,customers\r\n");
    }
    std::unique_ptr<TConvertWizard> wizard = WizardLauncher::OpenSessionFile(bare);
    EXPECT_EQ(typeid(*wizard), typeid(TNTo1Wizard));
    EXPECT_EQ(CheckedItems(wizard->Pages().front()).size(), 2);

    const QString unknown = Path("notes.txt");
    {
        QFile file(unknown);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("[Load]\r\nSourceSchema=main\r\n");
    }
    // ErrorOf runs the call and returns the text of the error it raised.
    const QString error = ErrorOf([&] { WizardLauncher::OpenSessionFile(unknown); });
    EXPECT_TRUE(error.contains(QStringLiteral("no session kind"))) << error.toStdString();

    // A session whose table the source no longer has cannot read that
    // table's columns: the load is refused with the file's name, before any
    // page shows.
    const QString gone = Path("gone.uld");
    {
        QFile file(gone);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("[Load]\r\nConvertType=TableToTable\r\nSourceType=Table\r\nDestType=Table\r\n"
                   "SourceSchema=main\r\nSourceTable=vanished\r\n");
    }
    std::unique_ptr<TConvertWizard> refused;
    // The assignment to refused never happens when the call throws, so refused keeps its null
    // value.
    const QString loadError = ErrorOf([&] { refused = WizardLauncher::OpenSessionFile(gone); });
    // The message starts with a fixed prefix followed by the session file's full path in quotes.
    EXPECT_TRUE(loadError.startsWith(QStringLiteral("Can not load the session file \"") + gone)) << loadError.toStdString();
    EXPECT_EQ(refused, nullptr);
}
