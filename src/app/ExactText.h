#pragma once

#include <QByteArray>
#include <QString>
#include <QStringConverter>
#include <QStringView>

#include <optional>

// Text that must come back exactly as it was: stored files are decoded only
// when encoding the result gives the same bytes again, and texts that no
// Unicode encoding can carry (lone surrogate halves) are found before they
// are written.
namespace ExactText {

// The first lone surrogate half of the text, or -1.
qsizetype LoneSurrogateAt(QStringView text);
inline bool HasLoneSurrogate(QStringView text) { return LoneSurrogateAt(text) >= 0; }

// The text of the bytes in the encoding, or none when they are not exactly
// such text: an invalid or cut-off sequence, or a lone surrogate. A leading
// byte-order mark of the encoding is dropped when skipBom is true and
// otherwise kept as U+FEFF.
std::optional<QString> Decode(const QByteArray &bytes, QStringConverter::Encoding encoding, bool skipBom);

// Whether bytes that are not valid UTF-8 were nevertheless meant as UTF-8: they
// hold a well-formed multi-byte sequence, or end in one cut off. A file in a
// legacy single-byte code page has neither (its accented letters stand
// alone).
bool IsDamagedUtf8(const QByteArray &bytes);

} // namespace ExactText
