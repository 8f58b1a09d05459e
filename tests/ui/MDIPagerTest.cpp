/*
 * Tests TMDIPager, which pairs each child window of a QMdiArea with a tab in a QTabBar. The
 * fixture shows a main window with the strip hidden above the area and hands both to the pager.
 * Open creates a QLabel child whose text equals its caption, so FrontText can tell which child is
 * active. The tests cover the strip's visibility, which tab becomes current after a close, tabs
 * with equal captions, renaming through TTabRenameDlg, and a child factory that throws.
 */
#include "ui/MDIPager.h"
#include "ui/TabRenameDlg.h"
#include "ui/support/UiTestSupport.h"

#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QTabBar>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace {

// A main window with a child area and its tab strip, as the program has.
class MDIPagerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // All three widgets are parented to central, which the window takes as its central widget,
        // so the fixture never deletes them itself.
        auto *central = new QWidget(&window);
        tabs = new QTabBar(central);
        tabs->hide();
        area = new QMdiArea(central);
        auto *layout = new QVBoxLayout(central);
        layout->addWidget(tabs);
        layout->addWidget(area);
        window.setCentralWidget(central);
        window.resize(800, 600);
        window.show();
        pager = new TMDIPager(&window, area, tabs);
    }

    QWidget *Open(const QString &caption)
    {
        // OpenChild is handed a factory that builds the child under whatever parent the pager
        // gives it; the caption becomes the tab text.
        return pager->OpenChild([caption](QWidget *parent) { return new QLabel(caption, parent); }, caption);
    }

    // The text of the child window now in front.
    QString FrontText() const
    {
        QMdiSubWindow *active = area->activeSubWindow();
        auto *label = active ? qobject_cast<QLabel *>(active->widget()) : nullptr;
        return label ? label->text() : QString();
    }

    QMainWindow window;
    QTabBar *tabs = nullptr;
    QMdiArea *area = nullptr;
    TMDIPager *pager = nullptr;
    uitest::TModalScope modalAnswers;
};

TEST_F(MDIPagerTest, EachChildHasItsTabAndTheStripShowsOnlyWhileThereAreChildren)
{
    EXPECT_FALSE(tabs->isVisible());
    QWidget *first = Open(QStringLiteral("first"));
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(tabs->isVisible());
    EXPECT_EQ(pager->GetPageCount(), 1);
    // A newly opened child is shown maximized.
    EXPECT_TRUE(area->subWindowList().first()->isMaximized());

    pager->CloseTab(0);
    EXPECT_EQ(pager->GetPageCount(), 0);
    EXPECT_TRUE(area->subWindowList().isEmpty());
    EXPECT_FALSE(tabs->isVisible());
    // Nothing to close is no error.
    pager->CloseAllChildren();
    EXPECT_EQ(pager->GetPageCount(), 0);
}

// Which tab becomes active when a child closes, by the position of the one closed.
TEST_F(MDIPagerTest, ClosingAChildActivatesTheTabBeforeItOrTheLastAfterTheFirst)
{
    struct TCase {
        int closed;
        QString front;
        QStringList remaining;
    };
    // Each case starts with a, b and c open and b active. Closing a brings c, the last, to the
    // front. Closing b brings a, the one before it. Closing c brings b.
    const TCase cases[] = {
        {0, "c", {"b", "c"}},
        {1, "a", {"a", "c"}},
        {2, "b", {"a", "b"}},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.closed);
        for (const char *name : {"a", "b", "c"})
            Open(QString::fromLatin1(name));
        // Makes b, index 1, current before every close so that all cases start alike.
        pager->ActivatePage(1);
        pager->CloseTab(c.closed);
        QStringList captions;
        for (int i = 0; i < tabs->count(); ++i)
            captions << tabs->tabText(i);
        EXPECT_EQ(captions, c.remaining);
        EXPECT_EQ(tabs->tabText(tabs->currentIndex()), c.front);
        EXPECT_EQ(FrontText(), c.front);
        // Each case ends with no children, so the next one opens a, b and c afresh at indexes 0 to
        // 2.
        pager->CloseAllChildren();
        ASSERT_EQ(pager->GetPageCount(), 0);
    }
}

TEST_F(MDIPagerTest, TabsWithEqualCaptionsStillCloseTheirOwnChild)
{
    // Both captions are equal, so tabs cannot be matched to children by text. Each QPointer turns
    // null once its widget is deleted.
    QWidget *one = Open(QStringLiteral("Source SQLite: Query"));
    QWidget *two = Open(QStringLiteral("Source SQLite: Query"));
    QPointer<QWidget> first(one);
    QPointer<QWidget> second(two);
    pager->ActivatePage(0);
    EXPECT_EQ(area->activeSubWindow()->widget(), one);
    pager->CloseTab(1);
    EXPECT_FALSE(second);
    EXPECT_TRUE(first);
    EXPECT_EQ(pager->GetPageCount(), 1);
    // A child closed by itself (its own close box) frees its tab, too.
    area->subWindowList().first()->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(first);
    EXPECT_EQ(pager->GetPageCount(), 0);
}

TEST_F(MDIPagerTest, RenameKeepsBlanksAndIgnoresBlankNamesAndCancel)
{
    Open(QStringLiteral("old"));
    struct TCase {
        QString typed;
        bool ok;
        QString caption;
    };
    // The cases run in order on the same tab. A padded name is kept exactly as typed, while blank,
    // empty and cancelled entries all leave it unchanged.
    const TCase cases[] = {
        {"  padded  ", true, "  padded  "},
        {"   ", true, "  padded  "},
        {"cancelled", false, "  padded  "},
        {"", true, "  padded  "},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        QString shownName;
        uitest::OnModal<TTabRenameDlg>([&](TTabRenameDlg *dialog) {
            shownName = dialog->findChild<QLabel *>(QStringLiteral("lblCurrentName"))->text();
            dialog->findChild<QLineEdit *>(QStringLiteral("edtNewName"))->setText(c.typed);
            dialog->findChild<QPushButton *>(c.ok ? QStringLiteral("OKBtn") : QStringLiteral("CancelBtn"))->click();
        });
        pager->RenameTab(0);
        EXPECT_EQ(tabs->tabText(0), c.caption);
        EXPECT_EQ(area->subWindowList().first()->windowTitle(), c.caption);
        // The dialog labels the current name each time it is shown.
        EXPECT_FALSE(shownName.isEmpty());
    }
}

TEST_F(MDIPagerTest, AFailingChildShowsTheSystemErrorBoxAndAddsNoTab)
{
    QString title;
    // Records the title and text of the error box, then accepts it so OpenChild can return.
    uitest::OnModal<QMessageBox>([&title](QMessageBox *box) {
        title = box->windowTitle() + QLatin1Char('|') + box->text();
        box->accept();
    });
    // The factory throws. OpenChild returns null and leaves no sub-window or tab behind.
    QWidget *child = pager->OpenChild([](QWidget *) -> QWidget * { throw std::runtime_error("cannot"); }, "broken");
    EXPECT_EQ(child, nullptr);
    EXPECT_TRUE(title.startsWith("System Error|Form create error, please send mail to ")) << title.toStdString();
    EXPECT_EQ(pager->GetPageCount(), 0);
    EXPECT_TRUE(area->subWindowList().isEmpty());
}

} // namespace
