#pragma once

#include <QString>

// Where the keys of trusted SSH servers are kept: a known-hosts file in a
// folder of its own, the program's per-user data folder unless told
// otherwise. The file's format is the SSH library's (OpenSSH's).
class TSSHKeyStorage
{
public:
    // Empty (the default) means the per-user data folder.
    void SetFolder(const QString &folder) { m_folder = folder; }
    const QString &Folder() const { return m_folder; }

    // The known-hosts file; its folder is created when missing.
    QString FileName() const;

    // Raises AppException naming the file and the first line that is not a
    // readable key entry, or when the file exists but cannot be read. The SSH
    // library skips such lines, which would turn a damaged entry of a known
    // server into an "unknown" server that is simply asked about again.
    void CheckIntact() const;

private:
    static bool IsKeyEntry(const QByteArray &line);

    QString m_folder;
};
