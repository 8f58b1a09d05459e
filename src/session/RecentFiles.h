#pragma once

#include <QString>
#include <QStringList>

// A most-recently-used list of session files kept under one key of the
// user's registry store, most recent first.
class TRecentFiles
{
public:
    static constexpr int MaxCount = 10;

    // key: the full key path, e.g. "Software\Tarnwell\Lumenbridge\TableSessions";
    // an empty key keeps nothing.
    void SetRegistryKey(const QString &key) { m_key = key; }
    const QString &RegistryKey() const { return m_key; }

    QStringList Items() const;
    // Moves the file to the front (adding it when new) and stores the list.
    void Add(const QString &fileName);

private:
    QString m_key;
};
