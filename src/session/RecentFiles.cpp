/*
 * Keeps the recent-files list as one binary registry value of NUL-separated UTF-8 names. The value
 * is read whole and rewritten whole on each addition.
 */
#include "session/RecentFiles.h"

#include "app/RegUtil.h"

namespace {

// One value holds the whole list: one store write per change. File names
// never contain a NUL character.
const QString ValueName = QStringLiteral("Files");
constexpr char Separator = '\0';

} // namespace

QStringList TRecentFiles::Items() const
{
    if (m_key.isEmpty())
        return {};
    const QByteArray bytes = RegReadBinary(m_key, ValueName);
    QStringList items;
    // Empty pieces, as from a missing or empty value, are dropped.
    for (const QByteArray &item : bytes.split(Separator)) {
        if (!item.isEmpty())
            items << QString::fromUtf8(item);
    }
    return items;
}

void TRecentFiles::Add(const QString &fileName)
{
    if (m_key.isEmpty() || fileName.isEmpty())
        return;
    QStringList items = Items();
    // Matching is case-sensitive, so names differing only in case stay as two entries.
    items.removeAll(fileName);
    items.prepend(fileName);
    // With ten stored and a new name added, the oldest entry is dropped.
    while (items.size() > MaxCount)
        items.removeLast();
    QByteArray bytes;
    for (const QString &item : items) {
        if (!bytes.isEmpty())
            bytes.append(Separator);
        bytes.append(item.toUtf8());
    }
    RegWriteBinary(m_key, ValueName, bytes);
}
