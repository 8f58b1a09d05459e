// Pictures of every page of every wizard, for looking at the layout at
// different scalings: runs only when LB_WIZARD_SHOTS names a folder, e.g.
//   LB_WIZARD_SHOTS=/tmp/shots QT_SCALE_FACTOR=2 test_wizard --gtest_filter='*Screenshot*'
// Checks that every page has a size that shows its controls.
#include "wizard/support/WizardDriver.h"
#include "wizard/WizardLauncher.h"
#include "wizard/pages/ConvertDlg.h"

#include <QDir>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>

using namespace wizardtest;

namespace {

// Adds nothing to WizardDatabaseTest; the database kind it is instantiated with is read back
// through Kind() to name the pictures.
class PageScreenshotTest : public WizardDatabaseTest
{
};

// Shows the window and settles it, then grabs it. It checks that the grab is not null and that the
// window is at least as wide and as tall as its minimumSizeHint, tagging any failure with the
// picture's name. It then saves the grab as name.png in the folder.
void Shoot(QWidget *window, const QString &folder, const QString &name)
{
    window->show();
    // Settling before grab() means the picture and the size checks both see the window as it is
    // after being shown, not before.
    Settle();
    const QPixmap picture = window->grab();
    EXPECT_FALSE(picture.isNull());
    EXPECT_GE(window->width(), window->minimumSizeHint().width()) << name.toStdString();
    EXPECT_GE(window->height(), window->minimumSizeHint().height()) << name.toStdString();
    picture.save(folder + QLatin1Char('/') + name + QStringLiteral(".png"));
}

} // namespace

TEST_P(PageScreenshotTest, EveryPageOfEveryWizard)
{
    // An unset variable and an empty one both skip the test, so an ordinary test run takes no
    // pictures.
    const QString folder = qEnvironmentVariable("LB_WIZARD_SHOTS");
    if (folder.isEmpty())
        GTEST_SKIP() << "set LB_WIZARD_SHOTS to a folder to take the pictures";
    QDir().mkpath(folder);
    // The scale is only read into the file name, defaulting to "1"; the scaling itself comes from
    // Qt reading QT_SCALE_FACTOR.
    const QString scale = qEnvironmentVariable("QT_SCALE_FACTOR", QStringLiteral("1"));
    for (const char *kind : {"TableToTable", "QueryToTable", "TableSetToTable", "TableSetToTableSet"}) {
        std::unique_ptr<TConvertWizard> wizard = WizardLauncher::NewWizard(QString::fromLatin1(kind));
        wizard->Start();
        Settle();
        TWizardDlg *first = wizard->Pages().front();
        // Only the query kinds have an SQL editor on the first page. Filling it and pressing Get
        // Fields gives the later pages fields to show.
        if (auto *sql = first->findChild<QPlainTextEdit *>(QStringLiteral("edtSql"))) {
            sql->setPlainText(QStringLiteral("select id, name, qty\nfrom orders\nwhere qty > 6 -- big ones\norder by id"));
            Click(first, "btnGetFields");
        }
        // The table kinds pick the orders table so the later pages have a source.
        if (first->findChild<QComboBox *>(QStringLiteral("cbbSourceTable")))
            Choose(first, "cbbSourceTable", QStringLiteral("orders"));
        int index = 0;
        for (TWizardDlg *page : wizard->Pages()) {
            const QString name = QStringLiteral("%1-x%2-%3-%4").arg(Kind(), scale, QLatin1String(kind)).arg(index++);
            Shoot(page, folder, name + QLatin1Char('-') + page->objectName());
            page->hide();
        }
    }
    // The save dialog, shot while it is open, then cancelled.
    std::unique_ptr<TConvertWizard> wizard = WizardLauncher::NewWizard(QStringLiteral("TableToTable"));
    wizard->Start();
    Choose(wizard->Pages().front(), "cbbSourceTable", QStringLiteral("orders"));
    // The run page is shown directly, without walking the earlier pages.
    wizard->RunPage()->show();
    bool shot = false;
    QTimer::singleShot(50, [&] {
        if (QWidget *dialog = TSessionSaveDlg::ActiveWindow()) {
            Shoot(dialog, folder, QStringLiteral("%1-x%2-SessionSaveDlg").arg(Kind(), scale));
            shot = true;
            dialog->findChild<QAbstractButton *>(QStringLiteral("btnCancel"))->click();
        }
    });
    wizard->RunPage()->btnSaveConfig->click();
    EXPECT_TRUE(shot);
}

// Each test runs once with a SQLite and once with a PostgreSQL source.
INSTANTIATE_TEST_SUITE_P(Kinds, PageScreenshotTest, ::testing::Values("Sqlite", "Postgres"));
