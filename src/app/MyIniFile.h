#pragma once

#include "app/IniDocument.h"

#include <QByteArray>
#include <QString>
#include <QStringConverter>
#include <QStringList>

#include <functional>

// An ini file read and written by the Windows private-profile rules (see
// TIniDocument): names without case, values trimmed and unquoted, values of
// any length returned whole.
//
// Every read looks at the file as it is on disk now (a missing file reads as
// empty, so every read gives its default); every write rewrites the file at
// once and atomically, keeping all other lines. A failed write raises
// AppException and leaves the old file as it was.
//
// Encoding: a file with a UTF-8 or UTF-16 byte-order mark is read by its mark
// and written back the same way; a file that is not exactly text of its mark
// (a damaged or cut-off sequence, a lone surrogate) raises on every read and
// write and is never rewritten. Any other file is in the locale's encoding
// (UTF-8 here); one that is not exactly valid in it is taken byte for byte as
// Latin-1, so that rewriting it keeps the bytes of the lines not written -
// unless it is UTF-8 with a damaged or cut-off character, which is refused.
// Line ends follow the file (CR LF for a new file). A new file is created
// readable by its owner only (session files hold stored passwords); an
// existing file keeps its permissions.
class TMyIniFile
{
public:
    explicit TMyIniFile(const QString &fileName);

    const QString &FileName() const { return m_fileName; }

    QString ReadString(const QString &section, const QString &ident, const QString &defaultValue) const;
    void WriteString(const QString &section, const QString &ident, const QString &value);
    // Decimal text, or hexadecimal after "$" or "0x"; the default when the
    // key is missing or its value is not a 32-bit integer.
    int ReadInteger(const QString &section, const QString &ident, int defaultValue) const;
    void WriteInteger(const QString &section, const QString &ident, int value);
    // "true"/"false" in any letter case, or an integer (non-zero is true);
    // the default otherwise.
    bool ReadBool(const QString &section, const QString &ident, bool defaultValue) const;
    // Writes "1" or "0".
    void WriteBool(const QString &section, const QString &ident, bool value);

    // Key names of the section, in file order.
    QStringList ReadSection(const QString &section) const;
    QStringList ReadSections() const;
    // "name=value" lines of the section, values as read.
    QStringList ReadSectionValues(const QString &section) const;
    // True when the section header is in the file, even with no keys.
    bool SectionExists(const QString &section) const;
    bool ValueExists(const QString &section, const QString &ident) const;
    void EraseSection(const QString &section);
    void DeleteKey(const QString &section, const QString &ident);
    // Every write is already on disk; this drops what was read so that the
    // next read starts again from the file.
    void UpdateFile();
    // Between BeginUpdate and EndUpdate writes are kept in memory and reads
    // see them; EndUpdate writes them with one atomic rewrite. Without
    // EndUpdate (a failure on the way) the file stays as it was.
    void BeginUpdate();
    void EndUpdate();
    // Drops the writes kept since BeginUpdate.
    void CancelUpdate();

private:
    struct TFileEncoding
    {
        QStringConverter::Encoding encoding = QStringConverter::System;
        bool byteOrderMark = false;
    };

    const TIniDocument &Document() const;
    // Applies the edit to the file's current content and writes the result
    // when the edit reports a change.
    void Modify(const std::function<bool(TIniDocument &)> &edit);
    QByteArray ReadBytes() const;
    void WriteBytes(const QByteArray &bytes);
    // The text of the file's bytes and the encoding they were found in.
    QString Decode(const QByteArray &bytes, TFileEncoding &encoding) const;
    QByteArray Encode(const QString &text) const;

    QString m_fileName;
    mutable bool m_loaded = false;
    mutable QByteArray m_loadedBytes;
    mutable TIniDocument m_document;
    mutable TFileEncoding m_encoding;
    bool m_updating = false;
    bool m_pendingWrite = false;
};
