#include "db/DBClassInit.h"
#include "db/UniProvider.h"
#include "support/KindFolders.h"

// Each kind folder of db/ reaches the program by itself: its provider, logon
// option, dialect helper and dictionary are registered by the module's call
// of its kind folders.
TEST(KindFoldersTest, EveryDatabaseKindFolderRegistersItsClasses)
{
    kindfolders::ExpectEveryKindFolderRegistered(
        QStringLiteral("db"), QStringLiteral("DBLogonOption"), RegisterDBClasses, RegisterDBKindClasses,
        [](const QString &kind) {
            const TKindRoleKey key(kind);
            return QStringList{key("DBLogonOption"), key("DBHelper"), key("DBDictionary"),
                               TUniProvider::QualifiedClassName(kind)};
        });
}
