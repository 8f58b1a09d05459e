#pragma once

#include "app/IniDocument.h"

#include <QByteArray>
#include <QString>

#include <functional>

// The backing file of the registry store (format: RegistryFormat.h), shared
// by every process of the user. Reads always look at the file as it is now;
// a write takes a lock file beside it, reads the file again, applies the edit
// to that fresh content and replaces the file atomically, so two processes
// never lose each other's values. A damaged file is reported, and never
// overwritten.
class TRegistryFile
{
public:
    explicit TRegistryFile(const QString &fileName);

    const QString &FileName() const { return m_fileName; }

    // The store's content now (empty when the file does not exist yet).
    // Raises AppException when the file cannot be read or is damaged.
    const TIniDocument &Read();
    // The edit answers whether it changed the document; only then the file is
    // written. Raises AppException when the store cannot be locked, read or
    // written; the file then keeps its old content.
    void Modify(const std::function<bool(TIniDocument &)> &edit);

private:
    QByteArray ReadBytes() const;
    TIniDocument Parse(const QByteArray &bytes) const;
    void CheckIntact(const TIniDocument &document) const;
    void CheckReadsBack(const QByteArray &bytes, const TIniDocument &document) const;
    void WriteBytes(const QByteArray &bytes);

    QString m_fileName;
    bool m_loaded = false;
    QByteArray m_loadedBytes;
    TIniDocument m_document;
};
