// Sessions saved from the wizards and opened again: each kind is filled in
// as a user fills it, walked to the run page, saved through the save
// dialog, and opened into a new wizard whose option groups are compared key
// by key; the save dialog's batch-file choice, Cancel and the close
// question; the example session files open in the wizard of their kind.
#include "wizard/support/WizardDriver.h"
#include "app/MyIniFile.h"
#include "app/ScopedEnvVar.h"
#include "session/ConvertSession.h"
#include "session/DataConvertModel.h"
#include "session/SessionManager.h"
#include "session/SourceOptions.h"
#include "session/SourceSetOptions.h"
#include "wizard/1To1Wizard.h"
#include "wizard/NTo1Wizard.h"
#include "wizard/NToNWizard.h"
#include "wizard/WizardLauncher.h"
#include "wizard/WizardServices.h"
#include "wizard/pages/ConvertDlg.h"
#include "wizard/pages/SummaryDlg.h"

#include <QCheckBox>
#include <QFile>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>

using namespace wizardtest;

namespace {

// Each group of the session written alone: key -> value lines.
QList<QStringList> GroupKeys(const TConvertSession &session, const QString &folder, const QString &tag)
{
    // Writes each option group of the session alone into its own ini file, "<tag>-<index>.ini" in
    // the folder, under section Load. It returns each file's key=value lines in group order.
    // Different tags keep the saved and loaded files apart, so comparing two results compares the
    // sessions group by group.
    QList<QStringList> groups;
    int index = 0;
    for (TDataConvertModel *group : session.Groups()) {
        const QString file = folder + QStringLiteral("/%1-%2.ini").arg(tag).arg(index++);
        TMyIniFile ini(file);
        group->SaveToFile(ini, QStringLiteral("Load"));
        ini.UpdateFile();
        groups << ini.ReadSectionValues(QStringLiteral("Load"));
    }
    return groups;
}

// Walks from the first page to the run page.
void WalkToRunPage(TConvertWizard &wizard)
{
    // Presses Next on each page up to the run page. Each page must be visible when it is reached;
    // a failed ASSERT returns from this function, and the caller goes on.
    for (TWizardDlg *page : wizard.Pages()) {
        if (page == static_cast<TWizardDlg *>(wizard.RunPage()))
            break;
        ASSERT_TRUE(page->isVisible()) << page->objectName().toStdString();
        // The target page needs a table; the source's own name is proposed when the target has it.
        auto *destTable = page->findChild<QComboBox *>(QStringLiteral("cbbDestTable"));
        // The target table is chosen only when the combo box is still empty, so a proposed name is
        // kept.
        if (destTable && destTable->currentText().isEmpty())
            Choose(page, "cbbDestTable", QStringLiteral("orders"));
        Click(page, "btnNext");
    }
    ASSERT_TRUE(wizard.RunPage()->isVisible());
}

// One wizard kind for the round trip. It names the convert type, the saved file's extension, how
// to fill the first page and what the reopened first page must show. A null value means the key's
// items may be saved in either order.
struct TKindCase
{
    const char *convertType;
    const char *extension;
    std::function<void(TWizardDlg *sourcePage)> fill;
    // What the reopened source page must show.
    std::function<void(TWizardDlg *sourcePage)> check;
    // A key the saved file must hold, and its value.
    const char *key;
    const char *value;
};

// Returns the names in column 1 of the rows ticked in column 0, or an empty list when the page has
// no table list.
QStringList Checked(TWizardDlg *page)
{
    QStringList names;
    auto *grid = Control<QTableWidget>(page, "grdTableList");
    for (int row = 0; grid && row < grid->rowCount(); ++row) {
        if (grid->item(row, 0)->checkState() == Qt::Checked)
            names << grid->item(row, 1)->text();
    }
    return names;
}

// Select None first, so only lines and orders end up ticked.
void ChooseOnlyLinesAndOrders(TWizardDlg *page)
{
    Click(page, "btnSelectNone");
    auto *grid = Control<QTableWidget>(page, "grdTableList");
    for (int row = 0; row < grid->rowCount(); ++row) {
        const QString name = grid->item(row, 1)->text();
        if (name == QLatin1String("lines") || name == QLatin1String("orders"))
            grid->item(row, 0)->setCheckState(Qt::Checked);
    }
}

// Saved with each line break written as "{<br>}". The reopened editor's text has any '\r' removed
// before it is compared with this.
const QString Query = QStringLiteral("select id, qty\nfrom orders\nwhere qty > 6");

std::vector<TKindCase> KindCases()
{
    return {
        {"TableToTable", "uld",
         [](TWizardDlg *page) {
             // Views are shown so the order_names view can be chosen as the source.
             Click(page, "chkShowViews");
             Choose(page, "cbbSourceTable", QStringLiteral("order_names"));
         },
         [](TWizardDlg *page) {
             EXPECT_EQ(Control<QComboBox>(page, "cbbSourceTable")->currentText(), QStringLiteral("order_names"));
             EXPECT_TRUE(Control<QCheckBox>(page, "chkShowViews")->isChecked());
             EXPECT_EQ(Control<QTableWidget>(page, "grdData")->rowCount(), 10) << "the loaded sample rows are shown";
         },
         "SourceTable", "order_names"},
        {"QueryToTable", "ulq",
         [](TWizardDlg *page) {
             Control<QPlainTextEdit>(page, "edtSql")->setPlainText(Query);
             Click(page, "btnGetFields");
         },
         [](TWizardDlg *page) {
             QString sql = Control<QPlainTextEdit>(page, "edtSql")->toPlainText();
             sql.remove(QLatin1Char('\r'));
             EXPECT_EQ(sql, Query);
             EXPECT_EQ(Control<QTableWidget>(page, "grdData")->columnCount(), 2);
         },
         "Sql", "select id, qty{<br>}from orders{<br>}where qty > 6"},
        {"TableSetToTable", "uls",
         [](TWizardDlg *page) {
             Click(page, "chkShowViews");
             Click(page, "btnSelectNone");
             auto *grid = Control<QTableWidget>(page, "grdTableList");
             for (int row = 0; row < grid->rowCount(); ++row) {
                 const QString name = grid->item(row, 1)->text();
                 if (name == QLatin1String("lines") || name == QLatin1String("order_names"))
                     grid->item(row, 0)->setCheckState(Qt::Checked);
             }
         },
         [](TWizardDlg *page) {
             EXPECT_TRUE(Control<QCheckBox>(page, "chkShowViews")->isChecked());
             QStringList checked = Checked(page);
             checked.sort();
             EXPECT_EQ(checked, QStringList({"lines", "order_names"})) << "a chosen view is listed and ticked again";
         },
         "SelectedItems", "lines,order_names"},
        {"TableSetToTableSet", "ula", ChooseOnlyLinesAndOrders,
         [](TWizardDlg *page) {
             QStringList checked = Checked(page);
             checked.sort();
             EXPECT_EQ(checked, QStringList({"lines", "orders"}));
         },
         "SelectedItems", nullptr},
    };
}

// Answers the close and save questions without a window.
class TScriptedSaveDialog : public ISessionSaveDialog
{
public:
    // Counts each call and returns a default result without showing a window.
    TResult Execute(const TTaskSession &) override
    {
        ++Shown;
        return {};
    }
    // Records each question and returns the current Answer, which the test changes between clicks.
    bool Confirm(const QString &question) override
    {
        Questions << question;
        return Answer;
    }
    bool Answer = false;
    int Shown = 0;
    QStringList Questions;
};

class TRecordingBatchFileCreator : public IAppBatchFileCreator
{
public:
    void SetLogonOptions(TObject *, TObject *) override {}
    // Records each session file it is given instead of showing a dialog.
    void ShowDialogFor(const QString &sessionFile) override { Files << sessionFile; }
    QStringList Files;
};

class SessionRoundTripTest : public WizardDatabaseTest
{
};

} // namespace

TEST_P(SessionRoundTripTest, EveryKindSavedFromTheRunPageOpensAgainWithTheSameGroups)
{
    // Each kind runs in its own scope, so both wizards are destroyed before the next kind, and the
    // collected messages are cleared after each kind.
    for (const TKindCase &c : KindCases()) {
        SCOPED_TRACE(c.convertType);
        const QString fileName = Sides->Path(QStringLiteral("saved.") + QLatin1String(c.extension));
        {
            std::unique_ptr<TConvertWizard> wizard = WizardLauncher::NewWizard(QString::fromLatin1(c.convertType));
            wizard->Start();
            Settle();
            TWizardDlg *first = wizard->Pages().front();
            c.fill(first);
            WalkToRunPage(*wizard);
            EXPECT_EQ(wizard->RunPage()->windowTitle(), QStringLiteral("Convert"));
            EXPECT_TRUE(wizard->RunPage()->btnSaveConfig->isEnabled()) << "idle after the run";
            // The answer is queued before the click, because the click opens the save dialog and
            // waits in it until it closes.
            AnswerSaveDialog(fileName, "btnOK");
            wizard->RunPage()->btnSaveConfig->click();
            ASSERT_TRUE(QFile::exists(fileName)) << Messages().join(" / ").toStdString();
            const QString stored = TMyIniFile(fileName).ReadString(QStringLiteral("Load"), QLatin1String(c.key), QString());
            if (c.value)
                EXPECT_EQ(stored, QLatin1String(c.value));
            else
                EXPECT_TRUE(stored == QLatin1String("lines,orders") || stored == QLatin1String("orders,lines")) << stored.toStdString();
            EXPECT_EQ(TMyIniFile(fileName).ReadString(QStringLiteral("Load"), QStringLiteral("ConvertType"), QString()),
                      QLatin1String(c.convertType));
            EXPECT_EQ(wizard->Session().FileName(), fileName);

            std::unique_ptr<TConvertWizard> loaded = WizardLauncher::OpenSessionFile(fileName);
            Settle();
            // typeid on the dereferenced pointers compares dynamic types, so the reopened wizard
            // must be the same class as the one that saved.
            EXPECT_EQ(typeid(*loaded), typeid(*wizard)) << "the file opens in the wizard of its kind";
            EXPECT_TRUE(loaded->SummaryPage()->isVisible()) << "a loaded session starts on the summary page";
            EXPECT_FALSE(loaded->Pages().front()->isVisible());
            EXPECT_TRUE(Control<QPlainTextEdit>(loaded->SummaryPage(), "memSummary")->toPlainText().startsWith("From : "));
            EXPECT_EQ(GroupKeys(loaded->Session(), Sides->Path(QString()), QStringLiteral("loaded")),
                      GroupKeys(wizard->Session(), Sides->Path(QString()), QStringLiteral("saved")));
            c.check(loaded->Pages().front());

            // Back from the summary leads through the earlier pages.
            TWizardDlg *page = loaded->SummaryPage();
            // Steps back from the summary page to the first page. Each Back must hide the current
            // page and show the one before it in Pages() order.
            while (page != loaded->Pages().front()) {
                Click(page, "btnBack");
                EXPECT_FALSE(page->isVisible());
                auto pages = loaded->Pages();
                page = *(std::find(pages.begin(), pages.end(), page) - 1);
                EXPECT_TRUE(page->isVisible()) << page->objectName().toStdString();
            }
        }
        Messages().clear();
    }
}

TEST_P(SessionRoundTripTest, SaveAndMakeBatchFileHandsTheSavedFileToTheBatchFileCreator)
{
    // The sessions folder is under the documents folder of this home.
    ScopedEnvVar home("HOME", QFile::encodeName(Sides->Path(QStringLiteral("home"))));
    TRecordingBatchFileCreator creator;
    WizardServices::SessionManager().SetBatchFileCreator(&creator);
    std::unique_ptr<TConvertWizard> wizard = WizardLauncher::NewWizard(QStringLiteral("TableToTable"));
    wizard->Start();
    Choose(wizard->Pages().front(), "cbbSourceTable", QStringLiteral("orders"));
    WalkToRunPage(*wizard);

    // A bare name with a blank lands in the sessions folder with "_" and the
    // kind's extension.
    // A blank name keeps the dialog open with a message; the next answer is
    // taken.
    AnswerSaveDialog(QStringLiteral("   "), "btnSaveAndMakeBatch");
    AnswerSaveDialog(QStringLiteral("my orders"), "btnSaveAndMakeBatch");
    wizard->RunPage()->btnSaveConfig->click();
    EXPECT_EQ(Messages(), QStringList({"Please choose/enter Sessoin file."}));
    // The blank in "my orders" becomes "_", and the TableToTable extension is added.
    const QString expected = TSessionManager::SessionsFolder() + QStringLiteral("/my_orders.uld");
    EXPECT_TRUE(expected.startsWith(Sides->Path(QStringLiteral("home")))) << expected.toStdString();
    EXPECT_EQ(creator.Files, QStringList({expected}));
    EXPECT_TRUE(QFile::exists(expected));
    // The creator is a local, so the service is reset before it goes out of scope.
    WizardServices::SessionManager().SetBatchFileCreator(nullptr);
}

TEST_P(SessionRoundTripTest, CancelClosesEveryPageWithoutAskingAndCloseAsksAboutChanges)
{
    TScriptedSaveDialog dialog;
    WizardServices::SetSaveDialog(&dialog);
    {
        std::unique_ptr<TConvertWizard> wizard = WizardLauncher::NewWizard(QStringLiteral("TableToTable"));
        wizard->Start();
        Choose(wizard->Pages().front(), "cbbSourceTable", QStringLiteral("orders"));
        Click(wizard->Pages().front(), "btnNext");
        // Cancel on the target page closes the wizard without asking anything.
        Click(wizard->DestPage(), "btnCancel");
        EXPECT_FALSE(wizard->IsOpen());
        EXPECT_TRUE(dialog.Questions.isEmpty());
    }
    {
        // Run returns once Cancel has closed the pages.
        std::unique_ptr<TConvertWizard> wizard = WizardLauncher::NewWizard(QStringLiteral("QueryToTable"));
        TWizardDlg *first = wizard->Pages().front();
        // The Cancel click is queued before Run because Run does not return until the pages are
        // closed.
        QTimer::singleShot(0, first, [first] { first->btnCancel->click(); });
        wizard->Run();
        EXPECT_FALSE(wizard->IsOpen());
        EXPECT_TRUE(dialog.Questions.isEmpty());
    }
    {
        std::unique_ptr<TConvertWizard> wizard = WizardLauncher::NewWizard(QStringLiteral("TableToTable"));
        wizard->Start();
        TWizardDlg *source = wizard->Pages().front();
        Choose(source, "cbbSourceTable", QStringLiteral("orders"));
        WalkToRunPage(*wizard);
        // Yes with a page that no longer validates keeps the wizard open.
        Control<QComboBox>(source, "cbbSourceTable")->setEditText(QString());
        dialog.Answer = true;
        wizard->RunPage()->btnClose->click();
        Settle();
        ASSERT_EQ(dialog.Questions.size(), 1);
        EXPECT_TRUE(dialog.Questions.first().startsWith(QStringLiteral("Save changed session now?\r\n")));
        EXPECT_TRUE(wizard->RunPage()->isVisible());
        // The failed check stops the save before the save dialog is shown.
        EXPECT_EQ(dialog.Shown, 0);
        EXPECT_TRUE(Messages().contains(QStringLiteral("choice or input table name")));
        // No closes it.
        dialog.Answer = false;
        // Answering No closes the wizard without saving; the question is asked a second time.
        wizard->RunPage()->btnClose->click();
        Settle();
        EXPECT_EQ(dialog.Questions.size(), 2);
        EXPECT_FALSE(wizard->IsOpen());
    }
    // The scripted dialog is a local, so the service is reset before it goes out of scope.
    WizardServices::SetSaveDialog(nullptr);
}

// Each round-trip test runs once with a SQLite and once with a PostgreSQL source.
INSTANTIATE_TEST_SUITE_P(Kinds, SessionRoundTripTest, ::testing::Values("Sqlite", "Postgres"));
