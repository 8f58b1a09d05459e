// The controller, view and control-bundle framework on its own: handlers
// saved and restored by event name, the order of loading, saving and
// checking through nested controllers, change notifications, control lookup
// by name and the checked casts with their messages.
#include "app/AppException.h"
#include "app/Log.h"
#include "app/Logger.h"
#include "app/MemoryLogAppender.h"
#include "session/DataConvertModel.h"
#include "support/ErrorOf.h"
#include "wizard/CheckedCast.h"
#include "wizard/DataConvertController.h"
#include "wizard/DataConvertView.h"
#include "wizard/NotifyEventMap.h"
#include "wizard/SourceSchemaUIPackage.h"
#include "wizard/TableSourceUIPackage.h"
#include "wizard/WizardObjectFactory.h"
#include "wizard/pages/WizardDlg.h"
#include "formats/QStringPrinter.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

// A group that counts how often it re-reads its derived data.
class TCountingModel : public TDataConvertModel
{
public:
    // The file hooks do nothing and Equals always reports a difference, so the only thing this
    // model records is how often AfterLoad runs.
    void SaveToFile(TMyIniFile &, const QString &) override {}
    void LoadFromFile(TMyIniFile &, const QString &) override {}
    bool Equals(const TDataConvertModel &) const override { return false; }
    void AfterLoad() override { ++AfterLoads; }
    // Starts at zero; the NotifyChange test reads it to tell whether the controller refreshed the
    // group.
    int AfterLoads = 0;
};

// A view over one spin box (registered, silent while loading) and one
// check box (not registered).
class TTwoControlView : public TDataConvertView
{
public:
    // Both controls route their events to the view's DoChange, so a recorded sender shows which
    // control fired; m_valid decides the result of Validate.
    TTwoControlView(QSpinBox *spin, QCheckBox *check, bool valid = true) : m_valid(valid)
    {
        ControlEvents::SetHandler(spin, QStringLiteral("OnChange"), [this](QObject *sender) { DoChange(sender); });
        ControlEvents::SetHandler(check, QStringLiteral("OnClick"), [this](QObject *sender) { DoChange(sender); });
        // Only the spin box's OnChange is registered, so the loading test expects DisableEvents to
        // silence it while the check box's OnClick keeps firing.
        RegisterEvent(spin, QStringLiteral("OnChange"));
    }
    bool Validate() override { return m_valid; }

private:
    bool m_valid;
};

} // namespace

// A controller that writes what it does into a shared journal. Outside the
// unnamed namespace: the log names the class as it is.
class TJournalController : public TDataConvertController
{
public:
    // The journal is held by reference, so the caller's list must outlive this controller and
    // every sub-controller added to it.
    TJournalController(QString name, QStringList &journal, bool valid = true)
        : m_name(std::move(name)), m_journal(journal), m_valid(valid)
    {
    }
    // Ownership passes to AddSubController; the returned raw pointer only lets the test add
    // further levels or set FailLoad on the part.
    TJournalController *Add(std::unique_ptr<TJournalController> sub) { return AddSubController(std::move(sub)); }
    // When set, DoLoadSessionOptions throws after writing its journal line, so a failed load still
    // shows in the journal.
    bool FailLoad = false;

protected:
    // The line is written before the throw, so the journal also records which controller failed.
    void DoLoadSessionOptions() override
    {
        m_journal << m_name + QStringLiteral(".load");
        if (FailLoad)
            throw AppException(QStringLiteral("broken value"));
    }
    void DoSaveSessionOptions() override { m_journal << m_name + QStringLiteral(".save"); }
    // Journals before answering, so the test can see which controllers were asked and where
    // checking stopped.
    bool DoValidate() override
    {
        m_journal << m_name + QStringLiteral(".validate");
        return m_valid;
    }
    // Overridden empty so that InitUI on a controller with parts does not raise the error that
    // TForgetfulController runs into.
    void InitUIForSubControllers() override {}

private:
    QString m_name;
    // A reference member, so controllers of this class cannot be copy-assigned.
    QStringList &m_journal;
    bool m_valid;
};

namespace {

} // namespace

// Has a sub-controller but does not say how to give it its bundle. Outside
// the unnamed namespace: the message names the class as it is.
class TForgetfulController : public TDataConvertController
{
public:
    // Adds a plain part but keeps the inherited InitUIForSubControllers, which the InitUI test
    // expects to raise an error naming this class.
    TForgetfulController() { AddSubController(std::make_unique<TDataConvertController>()); }
};

// A second Add under the same key replaces the handler instead of adding an entry, so Count stays
// 1 and Find returns the later lambda.
TEST(NotifyEventMapTest, FindsWhatWasAddedLastUnderAKeyAndRaisesForUnknownKeys)
{
    TNotifyEventMap map;
    int called = 0;
    map.Add(QStringLiteral("a.OnChange"), [&](QObject *) { called = 1; });
    map.Add(QStringLiteral("a.OnChange"), [&](QObject *) { called = 2; });
    // The handler is called with a null sender; neither lambda reads it.
    map.Find(QStringLiteral("a.OnChange"))(nullptr);
    EXPECT_EQ(called, 2);
    EXPECT_EQ(map.Count(), 1);
    // ErrorOf returns the caught message, so a non-empty string means the lookup of an unknown key
    // raised.
    EXPECT_FALSE(ErrorOf([&] { map.Find(QStringLiteral("b.OnChange")); }).isEmpty());
}

TEST(DataConvertViewTest, LoadingSilencesRegisteredEventsOnlyAndRestoresTheSameHandlers)
{
    QWidget page;
    auto *spin = new QSpinBox(&page);
    spin->setObjectName(QStringLiteral("edtConvertRows"));
    auto *check = new QCheckBox(&page);
    check->setObjectName(QStringLiteral("chkShowViews"));
    TTwoControlView view(spin, check);
    QList<QObject *> senders;
    view.OnChange = [&](QObject *sender) { senders << sender; };

    // Trace: two disables, so spin 5 is silent; the check box is not registered, so it is
    // recorded; after one EnableEvents one level is still open, so spin 6 is silent too; only the
    // second EnableEvents restores the spin's handler.
    view.DisableEvents();
    view.DisableEvents(); // nested pair: the inner one must not lose the handler
    spin->setValue(5);
    check->setChecked(true);
    view.EnableEvents();
    spin->setValue(6);
    view.EnableEvents();
    EXPECT_EQ(senders, QList<QObject *>({check})) << "registered event fired while loading, or unregistered one did not";

    // With the handler back, this change is recorded after the earlier check box event.
    spin->setValue(7);
    EXPECT_EQ(senders, QList<QObject *>({check, spin})) << "the handler did not come back";
    EXPECT_FALSE(view.EventsDisabled());
}

// Loading runs parent before parts, depth first; saving runs parts before their parent; checking
// stops at the first controller that fails.
TEST(DataConvertControllerTest, LoadsItselfFirstSavesItsPartsFirstAndStopsCheckingAtTheFirstFailure)
{
    QStringList journal;
    TJournalController parent(QStringLiteral("parent"), journal);
    // first fails its check and so does second, but second is never asked because first fails
    // before it.
    TJournalController *first = parent.Add(std::make_unique<TJournalController>(QStringLiteral("first"), journal, false));
    first->Add(std::make_unique<TJournalController>(QStringLiteral("inner"), journal));
    parent.Add(std::make_unique<TJournalController>(QStringLiteral("second"), journal, false));

    parent.LoadSessionOptions();
    EXPECT_EQ(journal, QStringList({"parent.load", "first.load", "inner.load", "second.load"}));
    journal.clear();
    parent.SaveSessionOptions();
    EXPECT_EQ(journal, QStringList({"inner.save", "first.save", "second.save", "parent.save"}));
    journal.clear();
    EXPECT_FALSE(parent.Validate());
    // inner is not asked either: first's own DoValidate fails before its parts are checked.
    EXPECT_EQ(journal, QStringList({"parent.validate", "first.validate"}));
}

TEST(DataConvertControllerTest, ALoadFailureIsReportedAsCanNotLoadSessionAtEveryLevel)
{
    QStringList journal;
    TJournalController parent(QStringLiteral("parent"), journal);
    TJournalController *sub = parent.Add(std::make_unique<TJournalController>(QStringLiteral("sub"), journal));
    sub->FailLoad = true;
    TMemoryLogAppender log;
    TLog::GetLogger()->AddAppender(&log);
    // The failure two levels down reaches the caller only as "Can not load session"; the cause
    // survives only in the log.
    const QString error = ErrorOf([&] { parent.LoadSessionOptions(); });
    // Detached right after the call, so only the lines written during this load are captured.
    TLog::GetLogger()->RemoveAppender(&log);
    EXPECT_EQ(error, QStringLiteral("Can not load session"));
    // Each level writes its own line: the inner one the cause, the outer
    // one the message of the level below.
    const QString inner = QStringLiteral("Class: TJournalController.LoadSessionOptions, broken value");
    const QString outer = QStringLiteral("Class: TJournalController.LoadSessionOptions, Can not load session");
    EXPECT_TRUE(log.Text().contains(inner)) << log.Text().toStdString();
    // If the outer line were missing, indexOf would return -1 and this comparison would fail, so
    // it checks both order and presence.
    EXPECT_LT(log.Text().indexOf(inner), log.Text().indexOf(outer)) << log.Text().toStdString();
}

TEST(DataConvertControllerTest, NotifyChangeWithoutListenerDoesNotEvenRefreshTheGroup)
{
    TCountingModel model;
    TDataConvertController controller;
    // Links the model, so the controller has a group to refresh when it is told of a change.
    controller.SetOptions(&model);
    // No OnChange is set, so the model's AfterLoad must not run.
    controller.NotifyChange(nullptr);
    EXPECT_EQ(model.AfterLoads, 0);

    int heard = 0;
    controller.OnChange = [&](QObject *) { ++heard; };
    // With a listener set, one SaveAndNotify refreshes the group once and calls the listener once.
    controller.SaveAndNotify();
    EXPECT_EQ(model.AfterLoads, 1);
    EXPECT_EQ(heard, 1);
}

TEST(DataConvertControllerTest, AControllerWithPartsMustSayHowToInitialiseThem)
{
    TForgetfulController controller;
    // An empty bundle is enough: the error is raised before any control is looked up.
    TPartUIPackage package;
    EXPECT_EQ(ErrorOf([&] { controller.InitUI(&package); }),
              QStringLiteral("Should inherited InitUIForSubControllers for TForgetfulController"));
}

TEST(UIPackageTest, RequiredControlsMissingFromThePageAreNamedWithThePage)
{
    QWidget page;
    page.setObjectName(QStringLiteral("OpenTableDlg"));
    (new QLabel(&page))->setObjectName(QStringLiteral("lblSourceSchema"));
    (new QComboBox(&page))->setObjectName(QStringLiteral("cbbSourceSchema"));
    (new QCheckBox(&page))->setObjectName(QStringLiteral("chkShowViews"));
    (new QLabel(&page))->setObjectName(QStringLiteral("lblSourceTable"));

    TTableSourceUIPackage package;
    // The page has four of the required controls; the first one missing, cbbSourceTable, is named
    // together with the page's objectName.
    EXPECT_EQ(ErrorOf([&] { package.BindControls(&page); }), QStringLiteral("Can not find 'cbbSourceTable' in 'OpenTableDlg'"));

    // A control of the right name but of another kind is no match either.
    (new QPushButton(&page))->setObjectName(QStringLiteral("cbbSourceTable"));
    // The lookup matches by both name and class, so a button named cbbSourceTable leaves the
    // message unchanged.
    EXPECT_EQ(ErrorOf([&] { package.BindControls(&page); }), QStringLiteral("Can not find 'cbbSourceTable' in 'OpenTableDlg'"));

    // Removes the button, so the combo box added next is the only child with that name.
    delete page.findChild<QPushButton *>(QStringLiteral("cbbSourceTable"));
    (new QComboBox(&page))->setObjectName(QStringLiteral("cbbSourceTable"));
    // An empty string from ErrorOf means BindControls raised nothing.
    EXPECT_EQ(ErrorOf([&] { package.BindControls(&page); }), QString());
    EXPECT_NE(package.SourceTableUIPackage.cbbSourceTable, nullptr);
    // An optional control the page lacks stays null instead of raising.
    EXPECT_EQ(package.SourceTableUIPackage.btnShowSourceTableData, nullptr) << "an optional control the page lacks";
}

TEST(UIPackageTest, CastsNameTheDeclaredTheExpectedAndTheRealClass)
{
    TPartUIPackage plain;
    // The static_cast makes the pointer's declared type the base class; the second argument is the
    // name that appears first in the message.
    EXPECT_EQ(ErrorOf([&] { CheckedCast<TSourceSchemaUIPackage>(static_cast<TPartUIPackage *>(&plain), "TPartUIPackage"); }),
              QStringLiteral("Cast Error: TPartUIPackage to TSourceSchemaUIPackage, Real type: TPartUIPackage"));
    TTableSourceUIPackage table;
    TPartUIPackage *declared = &table;
    // When the real object derives from the target class, the cast returns the same address.
    EXPECT_EQ(CheckedCast<TSourceUIPackage>(declared, "TPartUIPackage"), &table) << "a derived class casts";
    // A null pointer comes back as null without any error.
    EXPECT_EQ(CheckedCast<TSourceSchemaUIPackage>(static_cast<TPartUIPackage *>(nullptr), "TPartUIPackage"), nullptr);
}

TEST(WizardObjectFactoryTest, MakesThePageOfEachRoleAndRefusesOtherPairs)
{
    struct TCase
    {
        const char *itemType;
        const char *role;
        // The empty name marks pairs the factory must refuse.
        const char *formName; // empty: an error
    };
    const TCase cases[] = {
        {"Table", "Source", "OpenTableDlg"},
        {"Query", "Source", "OpenQueryDlg"},
        {"TableSet", "SourceSet", "SelectSourceDBSchemaDlg"},
        {"Table", "Dest", "SetTableDlg"},
        {"TableSet", "DestSet", "SelectDestDBSchemaDlg"},
        {"Table", "Summary", "PreviewSummaryDlg"},
        {"TableSet", "Summary", "SimpleSummaryDlg"},
        {"TableSet", "Convert", "OutputAllDlg"},
        {"Query", "Convert", "OutputDlg"},
        {"Query", "SourceSet", ""},
        {"Table", "DestSet", ""},
    };
    for (const TCase &c : cases) {
        const QString itemType = QString::fromLatin1(c.itemType);
        const QString role = QString::fromLatin1(c.role);
        // An empty formName marks the case as one where the factory must raise an error.
        if (*c.formName == '\0') {
            // The delete frees the page in case the factory returns one after all; the expected
            // text names the pair, e.g. "Error ItemType/DlgType: Query/SourceSet".
            EXPECT_EQ(ErrorOf([&] { delete WizardObjectFactory::NewWizardDialog(itemType, role, nullptr); }),
                      QStringLiteral("Error ItemType/DlgType: ") + itemType + QLatin1Char('/') + role);
            continue;
        }
        // No parent widget is given, so the unique_ptr owns and deletes each page.
        std::unique_ptr<TWizardDlg> page(WizardObjectFactory::NewWizardDialog(itemType, role, nullptr));
        EXPECT_EQ(page->objectName(), QString::fromLatin1(c.formName)) << c.itemType << "/" << c.role;
        // Every page is expected to share this title whatever its role.
        EXPECT_EQ(page->windowTitle(), QStringLiteral("Wizard Dlg"));
    }
}
