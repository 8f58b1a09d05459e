/*
 * Backs one large result value with a temporary file. The constructor opens the file, append and
 * finish fill it, and m_size counts the bytes written. Each reader then opens its own QFile on the
 * same file name, so reading never moves the writing handle. textPieces streams the text in
 * PieceBytes chunks. textAt, text and bytes go through readRange and pieceText, which turns bytes
 * into one Latin-1 character each for binary values, or into host-order UTF-16 for text.
 */
#include "db/access/DbLargeValue.h"

#include "db/access/DbException.h"

#include <QDir>
#include <QFile>
#include <algorithm>

namespace {

QString TemplateName()
{
    // QTemporaryFile replaces the XXXXXX tail with a unique suffix when the file is opened.
    return QDir::tempPath() + QStringLiteral("/lumenbridge-value-XXXXXX");
}

} // namespace

TDbLargeValue::TDbLargeValue(TKind kind) : m_kind(kind), m_file(TemplateName())
{
    if (!m_file.open())
        throw DbException(QStringLiteral("Cannot create a temporary file for a large value: %1").arg(m_file.errorString()));
}

void TDbLargeValue::append(const char *data, qint64 size)
{
    if (size > 0 && m_file.write(data, size) != size)
        throw DbException(QStringLiteral("Cannot write a large value to the temporary file %1: %2")
                              .arg(m_file.fileName(), m_file.errorString()));
    // A size of zero or less writes nothing and adds nothing, so m_size always equals the number
    // of bytes written to the file.
    m_size += std::max<qint64>(size, 0);
}

void TDbLargeValue::finish()
{
    // The flush is needed because readers open the file by name and would otherwise miss bytes
    // still buffered in m_file.
    if (!m_file.flush())
        throw DbException(QStringLiteral("Cannot write a large value to the temporary file %1: %2")
                              .arg(m_file.fileName(), m_file.errorString()));
}

std::unique_ptr<QIODevice> TDbLargeValue::openReader() const
{
    auto reader = std::make_unique<QFile>(m_file.fileName());
    if (!reader->open(QIODevice::ReadOnly))
        throw DbException(QStringLiteral("Cannot read the temporary file %1 of a large value: %2")
                              .arg(m_file.fileName(), reader->errorString()));
    return reader;
}

QString TDbLargeValue::pieceText(const QByteArray &raw) const
{
    if (m_kind == lvBytes)
        return QString::fromLatin1(raw);
    // For text, an odd trailing byte is dropped by the division: 7 bytes give 3 characters.
    return QString::fromUtf16(reinterpret_cast<const char16_t *>(raw.constData()), raw.size() / 2);
}

void TDbLargeValue::textPieces(const std::function<bool(const QString &)> &take) const
{
    const std::unique_ptr<QIODevice> reader = openReader();
    QString carried;
    for (qint64 done = 0; done < m_size;) {
        const QByteArray raw = reader->read(std::min(PieceBytes, m_size - done));
        if (raw.isEmpty())
            throw DbException(QStringLiteral("The temporary file of a large value ended early: %1").arg(reader->errorString()));
        done += raw.size();
        QString piece = carried + pieceText(raw);
        carried.clear();
        // A high surrogate at the end of a piece is held back and put in front of the next piece,
        // so a pair split at the PieceBytes boundary reaches take whole. The last piece (done ==
        // m_size) is handed on as it is.
        if (done < m_size && !piece.isEmpty() && piece.back().isHighSurrogate()) {
            carried = piece.back();
            piece.chop(1);
        }
        if (!take(piece))
            return;
    }
}

QByteArray TDbLargeValue::readRange(qint64 from, qint64 size) const
{
    const std::unique_ptr<QIODevice> reader = openReader();
    if (!reader->seek(from))
        throw DbException(QStringLiteral("Cannot read the temporary file of a large value: %1").arg(reader->errorString()));
    return reader->read(size);
}

QString TDbLargeValue::textAt(qint64 from, qint64 length) const
{
    const qint64 unit = m_kind == lvText ? 2 : 1;
    // Positions count characters and are clamped to the text. For a 10-character text value, from
    // 8 and length 5 become length 2, which reads bytes 16..19.
    from = std::clamp<qint64>(from, 0, textLength());
    length = std::clamp<qint64>(length, 0, textLength() - from);
    return pieceText(readRange(from * unit, length * unit));
}

QString TDbLargeValue::text() const
{
    // The counter is mutable so that const reads can still be counted.
    ++m_wholeReads;
    return pieceText(readRange(0, m_size));
}

QByteArray TDbLargeValue::bytes() const
{
    ++m_wholeReads;
    return readRange(0, m_size);
}
