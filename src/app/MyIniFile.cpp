/*
 * Reads and writes one ini file through TIniDocument, with typed readers over its string values.
 * Document rereads the file's bytes on each call and parses them again only when they changed, and
 * Decode records the encoding it found so that Encode writes the same one back. Each edit goes
 * through Modify, which writes the whole file at once and only when the edit changed something.
 * Between BeginUpdate and EndUpdate, edits stay in memory and are written once at the end, while
 * CancelUpdate drops them.
 */
#include "app/MyIniFile.h"

#include "app/AppException.h"
#include "app/AtomicFile.h"
#include "app/ExactText.h"

#include <QFile>


namespace {

std::optional<int> ParseHex(const QString &digits, bool negative)
{
    bool ok = false;
    const uint magnitude = digits.toUInt(&ok, 16);
    // The first digit must be a letter or digit, so "$+5" or "$ 5" is no number. With a minus, the
    // magnitude is negated in 32 unsigned bits: "-$10" gives 0xFFFFFFF0, read as -16.
    if (!ok || digits.isEmpty() || !digits.at(0).isLetterOrNumber())
        return std::nullopt;
    // "$FFFFFFFF" is -1, as the platform's integer reading takes all 32 bits.
    return static_cast<int>(negative ? 0u - magnitude : magnitude);
}

std::optional<int> ParseInteger(const QString &text)
{
    // A "0x" prefix needs at least one digit after it: "0x1F" is 31, while "0x" alone falls to
    // decimal reading and fails, and "-0x10" is no number at all.
    if (text.size() > 2 && text.at(0) == QLatin1Char('0') && text.at(1).toLower() == QLatin1Char('x'))
        return ParseHex(text.mid(2), false);
    if (text.startsWith(QLatin1Char('$')))
        return ParseHex(text.mid(1), false);
    if (text.startsWith(QStringLiteral("-$")))
        return ParseHex(text.mid(2), true);
    bool ok = false;
    const int value = text.toInt(&ok, 10);
    return ok ? std::optional<int>(value) : std::nullopt;
}

} // namespace

TMyIniFile::TMyIniFile(const QString &fileName)
    : m_fileName(fileName)
{
}

QString TMyIniFile::ReadString(const QString &section, const QString &ident, const QString &defaultValue) const
{
    return Document().Value(section, ident).value_or(defaultValue);
}

void TMyIniFile::WriteString(const QString &section, const QString &ident, const QString &value)
{
    Modify([&](TIniDocument &document) {
        // The value as read is compared, so writing what the file already reads back leaves the
        // file untouched; a missing key never compares equal.
        if (document.Value(section, ident) == value)
            return false;
        document.SetValue(section, ident, value);
        return true;
    });
}

int TMyIniFile::ReadInteger(const QString &section, const QString &ident, int defaultValue) const
{
    const std::optional<QString> text = Document().Value(section, ident);
    if (!text)
        return defaultValue;
    return ParseInteger(*text).value_or(defaultValue);
}

void TMyIniFile::WriteInteger(const QString &section, const QString &ident, int value)
{
    WriteString(section, ident, QString::number(value));
}

bool TMyIniFile::ReadBool(const QString &section, const QString &ident, bool defaultValue) const
{
    const std::optional<QString> text = Document().Value(section, ident);
    if (!text)
        return defaultValue;
    if (text->compare(QLatin1String("true"), Qt::CaseInsensitive) == 0)
        return true;
    if (text->compare(QLatin1String("false"), Qt::CaseInsensitive) == 0)
        return false;
    // Besides true and false, any integer the readers accept counts: "$0" is false, "-1" is true,
    // and "yes" gives the default.
    const std::optional<int> number = ParseInteger(*text);
    return number ? *number != 0 : defaultValue;
}

void TMyIniFile::WriteBool(const QString &section, const QString &ident, bool value)
{
    WriteString(section, ident, value ? QStringLiteral("1") : QStringLiteral("0"));
}

QStringList TMyIniFile::ReadSection(const QString &section) const
{
    return Document().KeyNames(section);
}

QStringList TMyIniFile::ReadSections() const
{
    return Document().SectionNames();
}

QStringList TMyIniFile::ReadSectionValues(const QString &section) const
{
    const TIniDocument &document = Document();
    QStringList lines;
    for (const QString &key : document.KeyNames(section))
        lines.append(key + QLatin1Char('=') + document.Value(section, key).value_or(QString()));
    return lines;
}

bool TMyIniFile::SectionExists(const QString &section) const
{
    return Document().HasSection(section);
}

bool TMyIniFile::ValueExists(const QString &section, const QString &ident) const
{
    return Document().Value(section, ident).has_value();
}

void TMyIniFile::EraseSection(const QString &section)
{
    Modify([&](TIniDocument &document) { return document.RemoveSection(section); });
}

void TMyIniFile::DeleteKey(const QString &section, const QString &ident)
{
    Modify([&](TIniDocument &document) { return document.RemoveKey(section, ident); });
}

void TMyIniFile::UpdateFile()
{
    // Clearing the cache makes the next read parse the file again, even during an update; this is
    // also how CancelUpdate drops unwritten edits.
    m_loaded = false;
    m_loadedBytes.clear();
}

void TMyIniFile::BeginUpdate()
{
    // Loading first makes every read and edit of the batch work on this one document instead of
    // the file.
    Document();
    m_updating = true;
    m_pendingWrite = false;
}

void TMyIniFile::EndUpdate()
{
    m_updating = false;
    if (!m_pendingWrite)
        return;
    m_pendingWrite = false;
    // Remembering the written bytes lets the next read skip parsing them.
    const QByteArray bytes = Encode(m_document.ToText());
    WriteBytes(bytes);
    m_loadedBytes = bytes;
}

void TMyIniFile::CancelUpdate()
{
    m_updating = false;
    m_pendingWrite = false;
    UpdateFile();
}

const TIniDocument &TMyIniFile::Document() const
{
    // During an update the file is not consulted, so reads see the batch's own pending edits.
    if (m_updating && m_loaded)
        return m_document;
    const QByteArray bytes = ReadBytes();
    // Parsing is skipped while the file is unchanged since the last read.
    if (m_loaded && bytes == m_loadedBytes)
        return m_document;
    // Decode also sets m_encoding, which Encode later uses; a missing file reads as no bytes.
    m_document = TIniDocument(Decode(bytes, m_encoding));
    m_loadedBytes = bytes;
    m_loaded = true;
    return m_document;
}

void TMyIniFile::Modify(const std::function<bool(TIniDocument &)> &edit)
{
    if (m_updating) {
        Document();
        if (edit(m_document))
            m_pendingWrite = true;
        return;
    }
    // Outside an update, the edit works on a copy that becomes the document only after the write
    // succeeds, so a failed write leaves the cache matching the file.
    TIniDocument document = Document();
    if (!edit(document))
        return;
    const QByteArray bytes = Encode(document.ToText());
    WriteBytes(bytes);
    m_document = document;
    m_loadedBytes = bytes;
}

QByteArray TMyIniFile::ReadBytes() const
{
    QFile file(m_fileName);
    // A missing file is not an error: it reads as empty.
    if (!file.exists())
        return QByteArray();
    if (!file.open(QIODevice::ReadOnly))
        throw AppException(QStringLiteral("Cannot read ini file \"%1\": %2").arg(m_fileName, file.errorString()));
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        throw AppException(QStringLiteral("Cannot read ini file \"%1\": %2").arg(m_fileName, file.errorString()));
    return bytes;
}

void TMyIniFile::WriteBytes(const QByteArray &bytes)
{
    // Session files hold stored passwords: a new file is for its owner only.
    const QString failure = AtomicFile::ReplaceKeepingPrivate(m_fileName, bytes);
    if (!failure.isEmpty())
        throw AppException(QStringLiteral("Cannot write ini file \"%1\": %2").arg(m_fileName, failure));
}

QString TMyIniFile::Decode(const QByteArray &bytes, TFileEncoding &encoding) const
{
    // A byte order mark decides the encoding outright; otherwise strict system-encoding text is
    // tried, then damaged UTF-8 is refused, and anything else is taken as Latin-1.
    if (const auto fromMark = QStringConverter::encodingForData(bytes)) {
        // The mark says what the file is: when it is not exactly that, a
        // rewrite would change the lines it does not touch.
        const std::optional<QString> text = ExactText::Decode(bytes, *fromMark, true);
        if (!text)
            throw AppException(QStringLiteral("Cannot read ini file \"%1\": it is not valid %2 text (it is damaged or "
                                              "cut off). It was left unchanged; repair or remove it.")
                                   .arg(m_fileName, QString::fromLatin1(QStringConverter::nameForEncoding(*fromMark))));
        // The mark is recorded so that Encode writes it back.
        encoding = {*fromMark, true};
        return *text;
    }
    if (const std::optional<QString> text = ExactText::Decode(bytes, QStringConverter::System, false)) {
        encoding = {QStringConverter::System, false};
        return *text;
    }
    if (ExactText::IsDamagedUtf8(bytes))
        throw AppException(QStringLiteral("Cannot read ini file \"%1\": it is UTF-8 text with a damaged or cut-off "
                                          "character. It was left unchanged; repair or remove it.")
                               .arg(m_fileName));
    // A legacy code page: Latin-1 maps every byte to one character and back,
    // so lines that are not written keep their bytes.
    encoding = {QStringConverter::Latin1, false};
    return QString::fromLatin1(bytes);
}

QByteArray TMyIniFile::Encode(const QString &text) const
{
    QStringEncoder encoder(m_encoding.encoding,
                           m_encoding.byteOrderMark ? QStringConverter::Flag::WriteBom : QStringConverter::Flag::Default);
    const QByteArray bytes = encoder.encode(text);
    // Text the encoder cannot hold, or a lone surrogate, stops the write before any byte reaches
    // the file.
    if (encoder.hasError() || ExactText::HasLoneSurrogate(text))
        throw AppException(QStringLiteral("Cannot write ini file \"%1\": a value has characters that the file's "
                                          "encoding cannot hold.")
                               .arg(m_fileName));
    return bytes;
}
