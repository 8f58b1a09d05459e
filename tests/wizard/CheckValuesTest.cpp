// "Check Values" on the summary page: the session runs as a dry run, the
// page shows per column the rows the target would reject with the reason
// and an example key, nothing reaches the target, and the run that follows
// rejects those very rows.
#include "wizard/support/WizardDriver.h"

#include "wizard/ConvertWizard.h"
#include "wizard/WizardLauncher.h"
#include "wizard/pages/ConvertDlg.h"
#include "wizard/pages/SummaryDlg.h"

#include <QDir>
#include <QFile>
#include <QPlainTextEdit>
#include <QPushButton>

using namespace wizardtest;

namespace {

class CheckValuesTest : public WizardDatabaseTest
{
protected:
    void SetUp() override
    {
        WizardDatabaseTest::SetUp();
        // The base SetUp may have skipped the test (a kind whose servers are not configured) or
        // failed, and then the sides are not usable, so nothing more is set up.
        if (HasFailure() || IsSkipped())
            return;
        // A name missing, and the key of row 5 once more.
        Sides->Source->Execute(QStringLiteral("insert into orders values (13, null, 39)"));
        // With the rows the base fixture puts in orders, these two bring the source to the 14 rows
        // the check reports; id 5 now occurs twice and row 13 has no name.
        Sides->Source->Execute(QStringLiteral("insert into orders values (5, 'again', 15)"));
        // name is NOT NULL and id is the primary key, so exactly the two rows added above break
        // the target's rules: one for each column.
        Sides->Target->Execute(QStringLiteral("create table checked_orders (id integer primary key, "
                                              "name varchar(40) not null, qty integer)"));
    }

    // Writes a session file for a table-to-table load from orders into checked_orders, as
    // CRLF-terminated key=value lines under [Load], and returns its path.
    QString Session()
    {
        const QString fileName = Sides->Path(QStringLiteral("checked.uld"));
        QFile file(fileName);
        // EXPECT rather than ASSERT, since gtest's ASSERT macros can only be used in functions
        // that return void.
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        const QStringList keys = {"[Load]", "ConvertType=TableToTable", "SourceType=Table", "DestType=Table",
                                  "SourceSchema=" + Sides->Source->Schema, "SourceTable=orders",
                                  "DestSchema=" + Sides->Target->Schema, "DestTable=checked_orders", "LoadType=0",
                                  "ErrorsToAllow=0"};
        file.write(keys.join(QStringLiteral("\r\n")).toUtf8() + "\r\n");
        return fileName;
    }

    // value(0) yields an empty string if the query returned no row, so a failed count shows up as
    // a mismatch rather than a crash.
    QString TargetCount() const { return Sides->Target->Rows(QStringLiteral("select count(*) from checked_orders")).value(0); }
};

TEST_P(CheckValuesTest, ShowsTheRowsTheTargetWouldRejectAndWritesNothing)
{
    // Opening a complete session file lands the wizard on the summary page, which the next
    // assertions rely on.
    std::unique_ptr<TConvertWizard> wizard = WizardLauncher::OpenSessionFile(Session());
    Settle();
    TSummaryDlg *summary = wizard->SummaryPage();
    ASSERT_TRUE(summary->isVisible());
    auto *result = Control<QPlainTextEdit>(summary, "memCheckValues");
    ASSERT_NE(result, nullptr);
    EXPECT_FALSE(result->isVisible()) << "nothing to show before the check";

    // The check has finished when the click returns, since its text is read on the next line with
    // no Settle.
    Click(summary, "btnCheckValues");
    const QString text = result->toPlainText();
    EXPECT_TRUE(result->isVisible());
    EXPECT_TRUE(summary->isVisible());
    EXPECT_FALSE(wizard->RunPage()->isVisible());
    EXPECT_TRUE(Control<QPushButton>(summary, "btnCheckValues")->isEnabled());
    EXPECT_EQ(TargetCount(), QStringLiteral("0")) << "the check wrote to the target";
    // 14 checked is 12 base rows plus the two inserted in SetUp; each rejected row is reported
    // under its column with the reason and its key.
    for (const QString &expected : {QStringLiteral("Dry run, checked_orders: 14 rows checked, 2 would be rejected"),
                                    QStringLiteral("Column name: 1 rows"), QStringLiteral("NULL in a NOT NULL column"),
                                    QStringLiteral("key id=13"), QStringLiteral("Column id: 1 rows"),
                                    QStringLiteral("duplicate key within the load"), QStringLiteral("key id=5")})
        EXPECT_TRUE(text.contains(expected)) << expected.toStdString() << " missing from:\n" << text.toStdString();
    // Only when LB_WIZARD_SHOTS names a folder is a picture of the page saved there, one per kind.
    const QString folder = qEnvironmentVariable("LB_WIZARD_SHOTS");
    if (!folder.isEmpty()) {
        QDir().mkpath(folder);
        summary->grab().save(folder + QStringLiteral("/check-values-") + Kind() + QStringLiteral(".png"));
    }

    // The run itself is no dry run: it loads the rows, less the two.
    Click(summary, "btnNext");
    // 12 is the 14 source rows less the 2 rejected; the run page's output is printed if the count
    // differs.
    EXPECT_EQ(TargetCount(), QStringLiteral("12")) << wizard->RunPage()->memOutput->toPlainText().toStdString();
}

// Each test runs once per kind, which reaches the fixture as the test parameter.
INSTANTIATE_TEST_SUITE_P(Sources, CheckValuesTest, ::testing::Values("Sqlite", "Postgres"));

} // namespace
