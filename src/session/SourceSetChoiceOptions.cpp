/*
 * A load reads and applies the keys, then calls the KeysLoaded hook. ItemAt checks an index
 * against one snapshot of the chosen names.
 */
#include "session/SourceSetChoiceOptions.h"

#include "app/AppException.h"

void TSourceSetChoiceOptions::LoadFromFile(TMyIniFile &file, const QString &section)
{
    ReadKeys(file, section)();
    KeysLoaded();
}

QString TSourceSetChoiceOptions::ItemAt(const char *operation, int index) const
{
    const QStringList names = ItemNames();
    // With 3 names, index 3 raises "<operation>, item index 3 is outside the 3 chosen items."
    if (index < 0 || index >= names.size())
        throw AppException(QLatin1String(operation)
                           + QStringLiteral(", item index %1 is outside the %2 chosen items.").arg(index).arg(names.size()));
    return names.at(index);
}
