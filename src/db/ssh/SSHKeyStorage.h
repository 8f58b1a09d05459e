#pragma once

#include <QString>

// Where the keys of trusted SSH servers are kept: a known-hosts file in a
// folder of its own, the program's per-user data folder unless told
// otherwise. The file's format is the SSH library's.
class TSSHKeyStorage
{
public:
    // Empty (the default) means the per-user data folder.
    void SetFolder(const QString &folder) { m_folder = folder; }
    const QString &Folder() const { return m_folder; }

    // The known-hosts file; its folder is created when missing.
    QString FileName() const;

private:
    QString m_folder;
};
