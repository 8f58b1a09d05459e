/*
 * Reads and writes the list of chosen item names. Loading looks in the current key first and then
 * in three legacy keys in turn, and the first key that yields any name wins; a legacy table map is
 * parsed into the names whose flag is set. ReadKeys only reads and returns a step that applies the
 * list, so LoadFromFile is just the two run back to back.
 */
#include "session/SourceItemsOptions.h"

#include "app/AppException.h"
#include "app/MyIniFile.h"
#include "session/CommaText.h"
#include "session/SessionKeys.h"

namespace {

const QString SelectedItemsKey = QStringLiteral("SelectedItems");
const QString LegacyTablesKey = QStringLiteral("Tables");
const QString LegacyCollectionsKey = QStringLiteral("Collections");
const QString LegacyTableMapsKey = QStringLiteral("TableMaps");

QStringList NamesOfKey(const TMyIniFile &file, const QString &section, const QString &key)
{
    QStringList names = CommaText::Split(file.ReadString(section, key, QString()));
    // Empty entries are dropped, so a key that holds only empty names counts as absent and the
    // next key is tried.
    names.removeAll(QString());
    return names;
}

} // namespace

void TSourceItemsOptions::SaveToFile(TMyIniFile &file, const QString &section)
{
    file.WriteString(section, SelectedItemsKey, CommaText::Join(SelectedItems));
}

void TSourceItemsOptions::LoadFromFile(TMyIniFile &file, const QString &section)
{
    ReadKeys(file, section)();
}

std::function<void()> TSourceItemsOptions::ReadKeys(const TMyIniFile &file, const QString &section)
{
    QStringList items = NamesOfKey(file, section, SelectedItemsKey);
    if (items.isEmpty())
        items = NamesOfKey(file, section, LegacyTablesKey);
    if (items.isEmpty())
        items = NamesOfKey(file, section, LegacyCollectionsKey);
    if (items.isEmpty())
        items = ParseTableMaps(file.ReadString(section, LegacyTableMapsKey, QString()));
    // The list is captured by value and this object by pointer, so the step must run while this
    // object still exists.
    return [this, items] { SelectedItems = items; };
}

bool TSourceItemsOptions::Equals(const TDataConvertModel &other) const
{
    const auto *items = dynamic_cast<const TSourceItemsOptions *>(&other);
    return items && items->SelectedItems == SelectedItems;
}

QStringList TSourceItemsOptions::ParseTableMaps(const QString &text)
{
    QString maps = text.trimmed();
    // "#" is taken as the separator only when the text has no ";". For example, "-1#T1#D1|0#T2#D2"
    // becomes "-1;T1;D1|0;T2;D2" and yields ["T1"].
    if (!maps.contains(QLatin1Char(';')))
        maps.replace(QLatin1Char('#'), QLatin1Char(';'));
    QStringList items;
    for (const QString &part : maps.split(QLatin1Char('|'))) {
        if (part.trimmed().isEmpty())
            continue;
        const QStringList elements = part.split(QLatin1Char(';'));
        bool selected = false;
        try {
            // Split always yields at least one element, so at(0) exists. The flag accepts integers
            // too, so "-1" selects the part.
            selected = SessionKeys::BoolFromText(elements.at(0));
        } catch (const AppException &) {
            throw AppException(QStringLiteral("The value of the key \"%1\" has a part whose flag is not a boolean "
                                              "(-1, 0, True or False): \"%2\"")
                                   .arg(LegacyTableMapsKey, part.left(80)));
        }
        // A selected part without a source name contributes nothing.
        if (selected && elements.size() > 1 && !elements.at(1).isEmpty())
            items << elements.at(1);
    }
    return items;
}
