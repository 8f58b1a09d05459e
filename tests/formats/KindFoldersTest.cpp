#include "formats/FormatClassInit.h"
#include "support/KindFolders.h"

// Each kind folder of formats/ reaches the program by itself: its date
// format parser is registered by the module's call of its kind folders.
TEST(KindFoldersTest, EveryFormatsKindFolderRegistersItsDateFormatParser)
{
    kindfolders::ExpectEveryKindFolderRegistered(
        QStringLiteral("formats"), QStringLiteral("DateFormatParser"), RegisterFormatClasses,
        RegisterFormatKindClasses,
        [](const QString &kind) { return QStringList{TKindRoleKey(kind)("DateFormatParser")}; });
}
