/*
 * Replaces the source entry list with the table names from the first non-empty key of a loaded
 * session section, trying newer key names before older ones.
 */
#include "session/TableItemMapSourceColumnOptions.h"

#include "app/MyIniFile.h"
#include "session/CommaText.h"

void TTableItemMapSourceColumnOptions::LoadFromFile(TMyIniFile &file, const QString &section)
{
    for (const char *key : {"SelectedItems", "SelectedTables", "Tables"}) {
        const QStringList names = CommaText::Split(file.ReadString(section, QString::fromLatin1(key), QString()));
        if (!names.isEmpty()) {
            ReplaceItems(names);
            return;
        }
    }
}
