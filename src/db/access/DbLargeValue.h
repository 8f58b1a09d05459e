#pragma once

#include <QByteArray>
#include <QIODevice>
#include <QString>
#include <QTemporaryFile>
#include <functional>
#include <memory>

// One value of a result row too large to hold in memory: a result set that
// reads it in pieces writes them to a temporary file in the system's temp
// folder, which goes away with the last holder of the value.
//
// A text value is kept as UTF-16 in host byte order, a binary one as its
// bytes. Its text is what a query renders for the column: the text itself,
// or one character per byte for a binary value. Readers take it in pieces
// (textPieces, openReader); text() and bytes() read it whole, for a user
// that needs the value at once, and are counted by wholeReads().
class TDbLargeValue
{
public:
    enum TKind { lvText, lvBytes };

    // Values from this many bytes on are kept in a file by a result set
    // that can read them in pieces.
    static constexpr qint64 SpoolThresholdBytes = 1024 * 1024;
    // The size of the pieces handed to readers.
    static constexpr qint64 PieceBytes = 256 * 1024;

    // Creates the file; throws DbException when it cannot.
    explicit TDbLargeValue(TKind kind);
    TDbLargeValue(const TDbLargeValue &) = delete;
    TDbLargeValue &operator=(const TDbLargeValue &) = delete;

    // Writing, before the value is handed out; throws DbException when the
    // file cannot take the bytes.
    void append(const char *data, qint64 size);
    void finish();

    TKind kind() const { return m_kind; }
    qint64 byteSize() const { return m_size; }
    // Characters of its text (UTF-16 code units).
    qint64 textLength() const { return m_kind == lvText ? m_size / 2 : m_size; }

    // A device of its own on the file, open for reading at the start; to
    // be closed before the value goes.
    std::unique_ptr<QIODevice> openReader() const;
    // Hands the text to `take` in order, in pieces of at most PieceBytes
    // worth; a piece never ends between the halves of a surrogate pair.
    // `take` answers false to stop early.
    void textPieces(const std::function<bool(const QString &)> &take) const;
    // The text of [from, from + length) characters.
    QString textAt(qint64 from, qint64 length) const;
    QString text() const;
    QByteArray bytes() const;
    // How often the value was read whole into memory.
    int wholeReads() const { return m_wholeReads; }

private:
    QString pieceText(const QByteArray &raw) const;
    QByteArray readRange(qint64 from, qint64 size) const;

    TKind m_kind;
    QTemporaryFile m_file;
    qint64 m_size = 0;
    mutable int m_wholeReads = 0;
};
