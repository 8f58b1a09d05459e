#include "schema/SchemaClassInit.h"
#include "support/KindFolders.h"

// Each kind folder of schema/ reaches the program by itself: its type rules
// are registered by the module's call of its kind folders.
TEST(KindFoldersTest, EverySchemaKindFolderRegistersItsTypeRules)
{
    kindfolders::ExpectEveryKindFolderRegistered(
        QStringLiteral("schema"), QStringLiteral("TypeRules"), RegisterSchemaClasses, RegisterSchemaKindClasses,
        [](const QString &kind) { return QStringList{TKindRoleKey(kind)("TypeRules")}; });
}
