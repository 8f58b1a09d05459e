/*
 * Reads and edits the registry store's UTF-8 backing file. Read caches the parsed document and
 * parses again only when the file's bytes differ from those last parsed. Modify creates the folder
 * and takes a lock file. It then rereads the file, applies the edit, checks that the encoded
 * result parses back to the same text, and replaces the file atomically before updating the cache.
 * Parse checks every section, value name and value against RegistryFormat, so a damaged file
 * raises instead of being rewritten.
 */
#include "app/RegistryFile.h"

#include "app/AppException.h"
#include "app/AtomicFile.h"
#include "app/ExactText.h"
#include "app/RegistryFormat.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QStringConverter>

namespace {

// Long enough for a slow disk, short enough that a hung writer is reported.
constexpr int LockTimeoutMs = 10000;

// An empty or missing file starts as this header, so the first write produces a commented file
// with LF line ends.
const QString NewStoreText = QStringLiteral(
    "; Lumenbridge registry store: one section per key path, one line per value:\n"
    "; name=sz:text, name=dword:integer or name=hex:bytes. Written by the program.\n");

} // namespace

TRegistryFile::TRegistryFile(const QString &fileName)
    : m_fileName(fileName)
{
}

const TIniDocument &TRegistryFile::Read()
{
    const QByteArray bytes = ReadBytes();
    // The file is read in full on every call; the cache saves only the parse.
    if (m_loaded && bytes == m_loadedBytes)
        return m_document;
    m_document = Parse(bytes);
    m_loadedBytes = bytes;
    m_loaded = true;
    return m_document;
}

void TRegistryFile::Modify(const std::function<bool(TIniDocument &)> &edit)
{
    const QString folder = QFileInfo(m_fileName).absolutePath();
    if (!QDir().mkpath(folder))
        throw AppException(QStringLiteral("Cannot create the folder of the registry store \"%1\".").arg(folder));
    // The lock is released when it goes out of scope after the write, so no other writer can come
    // between the reread and the replace.
    QLockFile lock(m_fileName + QStringLiteral(".lock"));
    if (!lock.tryLock(LockTimeoutMs))
        throw AppException(QStringLiteral("Cannot lock the registry store \"%1\": another program keeps it locked "
                                          "or the folder is not writable.")
                               .arg(m_fileName));
    // Another process may have written since our last read: edit its result.
    TIniDocument document = Read();
    // A copy is edited, so an edit or write that raises leaves the cached document as the file
    // still holds it.
    if (!edit(document))
        return;
    QStringEncoder encoder(QStringConverter::Utf8);
    const QByteArray bytes = encoder.encode(document.ToText());
    // The check comes before writing: a document that would not parse back identically raises here
    // and leaves the file untouched.
    CheckReadsBack(bytes, document);
    WriteBytes(bytes);
    // The cache now matches the written bytes, so the next Read skips parsing unless another
    // process has written since.
    m_document = document;
    m_loadedBytes = bytes;
}

QByteArray TRegistryFile::ReadBytes() const
{
    QFile file(m_fileName);
    if (!file.exists())
        return QByteArray();
    if (!file.open(QIODevice::ReadOnly))
        throw AppException(
            QStringLiteral("Cannot read the registry store \"%1\": %2").arg(m_fileName, file.errorString()));
    const QByteArray bytes = file.readAll();
    // A read error shows only through error() after readAll.
    if (file.error() != QFileDevice::NoError)
        throw AppException(
            QStringLiteral("Cannot read the registry store \"%1\": %2").arg(m_fileName, file.errorString()));
    return bytes;
}

TIniDocument TRegistryFile::Parse(const QByteArray &bytes) const
{
    if (bytes.isEmpty()) {
        TIniDocument document(NewStoreText);
        document.SetLineEnd(QStringLiteral("\n"));
        return document;
    }
    // When the decode gives no text, the bytes are not UTF-8. Raising here also stops any later
    // Modify from overwriting the file.
    const std::optional<QString> text = ExactText::Decode(bytes, QStringConverter::Utf8, true);
    if (!text)
        throw AppException(QStringLiteral("The registry store \"%1\" is damaged: it is not UTF-8 text (a damaged or "
                                          "cut-off character). It was left unchanged; repair or remove it.")
                               .arg(m_fileName));
    TIniDocument document(*text);
    CheckIntact(document);
    return document;
}

void TRegistryFile::CheckIntact(const TIniDocument &document) const
{
    const auto damaged = [this](int line, const QString &what) {
        return AppException(QStringLiteral("The registry store \"%1\" is damaged: line %2 %3. It was left unchanged; "
                                           "repair or remove it.")
                                .arg(m_fileName)
                                .arg(line + 1)
                                .arg(what));
    };
    // Only the first stray line is named. The damaged lambda adds one, so line numbers are shown
    // one-based.
    if (!document.StrayLines().empty())
        throw damaged(document.StrayLines().front(), QStringLiteral("is neither a key nor a value"));
    for (const TIniDocument::Section &section : document.Sections()) {
        if (!RegistryFormat::DecodeKeyPath(section.name))
            throw damaged(section.headerLine, QStringLiteral("holds a malformed key path"));
        for (const TIniDocument::Entry &entry : section.entries) {
            if (!RegistryFormat::DecodeValueName(entry.key))
                throw damaged(entry.line, QStringLiteral("holds a malformed value name"));
            if (!RegistryFormat::DecodeValue(TIniDocument::ValueAsRead(entry.rawValue)))
                throw damaged(entry.line, QStringLiteral("holds a malformed value"));
        }
    }
}

// What is written must read back as the document that was edited; a change
// that would leave a damaged store is refused before the file is touched.
void TRegistryFile::CheckReadsBack(const QByteArray &bytes, const TIniDocument &document) const
{
    // A parse error during the check is swallowed, so both kinds of failure end in the same
    // "cannot be stored" exception. Comparing texts catches any escaping or encoding that would
    // not survive the round trip.
    try {
        if (Parse(bytes).ToText() == document.ToText())
            return;
    } catch (const AppException &) {
    }
    throw AppException(QStringLiteral("The change cannot be stored exactly in the registry store \"%1\"; it was not "
                                      "written.")
                           .arg(m_fileName));
}

void TRegistryFile::WriteBytes(const QByteArray &bytes)
{
    // Profiles hold stored passwords: only the user may read the store.
    const QString failure =
        AtomicFile::Replace(m_fileName, bytes, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    // An empty failure text from AtomicFile::Replace means the file was replaced.
    if (!failure.isEmpty())
        throw AppException(QStringLiteral("Cannot write the registry store \"%1\": %2").arg(m_fileName, failure));
}
