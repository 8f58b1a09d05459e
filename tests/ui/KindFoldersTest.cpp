#include "db/DBClassInit.h"
#include "db/KindNameUtil.h"
#include "support/KindFolders.h"
#include "ui/HelpViewer.h"
#include "ui/UiClassInit.h"

namespace {

void RegisterDBAndUiClasses()
{
    RegisterDBClasses();
    RegisterUiClasses();
}

} // namespace

// Each kind folder of ui/ reaches the program by itself: its logon page is
// registered by the module's call of its kind folders. The kind is spelt as
// its database classes are.
TEST(KindFoldersTest, EveryWindowKindFolderRegistersItsLogonPage)
{
    kindfolders::ExpectEveryKindFolderRegistered(
        QStringLiteral("ui"), QStringLiteral("DBLogonOption"), RegisterDBAndUiClasses, RegisterUiKindClasses,
        [](const QString &kind) { return QStringList{TKindRoleKey(kind)("LogonForm")}; });
}

// A kind's logon help page lives in its ui folder and is compiled in by the
// kind's registration: the page its logon form opens (the provider name in
// lower case + "_logon.html") is there, and so is every page of the folder.
TEST(KindFoldersTest, EveryWindowKindFolderBringsItsLogonHelpPage)
{
    RegisterDBAndUiClasses();
    for (const QString &folder : kindfolders::KindFolders(QStringLiteral("ui"))) {
        const QString kind = kindfolders::KindSpelling(folder, QStringLiteral("DBLogonOption"));
        const QString page =
            QStringLiteral("logon/") + ProviderNameForKind(kind).toLower() + QStringLiteral("_logon.html");
        EXPECT_TRUE(THelpViewer::HasPage(page)) << page.toStdString();
        const QDir dir(QStringLiteral(LB_SOURCE_DIR "/src/ui/") + folder);
        for (const QString &html : dir.entryList({QStringLiteral("*.html")}, QDir::Files)) {
            EXPECT_TRUE(THelpViewer::HasPage(QStringLiteral("logon/") + html))
                << folder.toStdString() << "/" << html.toStdString();
        }
    }
    EXPECT_TRUE(THelpViewer::HasPage(QStringLiteral("logon/ssh_tunnel.html")));
}
