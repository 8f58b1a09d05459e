#include "engine/EngineClassInit.h"
#include "support/KindFolders.h"

// Each kind folder of engine/ reaches the program by itself: its value
// checker is registered by the module's call of its kind folders.
TEST(KindFoldersTest, EveryEngineKindFolderRegistersItsValueChecker)
{
    kindfolders::ExpectEveryKindFolderRegistered(
        QStringLiteral("engine"), QStringLiteral("ValueChecker"), RegisterEngineClasses, RegisterEngineKindClasses,
        [](const QString &kind) { return QStringList{TKindRoleKey(kind)("ValueChecker")}; });
}
