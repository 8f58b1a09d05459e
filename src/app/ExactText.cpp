#include "app/ExactText.h"

namespace ExactText {

qsizetype LoneSurrogateAt(QStringView text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
            ++i;
            continue;
        }
        if (c.isSurrogate())
            return i;
    }
    return -1;
}

std::optional<QString> Decode(const QByteArray &bytes, QStringConverter::Encoding encoding, bool skipBom)
{
    QStringDecoder decoder(encoding, QStringConverter::Flag::Stateless | QStringConverter::Flag::ConvertInitialBom);
    QString text = decoder.decode(bytes);
    if (decoder.hasError() || HasLoneSurrogate(text))
        return std::nullopt;
    // The encoder must give back the very bytes: a sequence cut off at the
    // end of the data is not always reported by the decoder.
    QStringEncoder encoder(encoding, QStringConverter::Flag::Stateless);
    const QByteArray again = encoder.encode(text);
    if (encoder.hasError() || again != bytes)
        return std::nullopt;
    if (skipBom && text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    return text;
}

namespace {

bool IsContinuation(uchar byte)
{
    return (byte & 0xC0) == 0x80;
}

// The continuation bytes a UTF-8 lead byte asks for; 0 for any other byte.
int ContinuationsAfter(uchar byte)
{
    if (byte >= 0xC2 && byte <= 0xDF)
        return 1;
    if (byte >= 0xE0 && byte <= 0xEF)
        return 2;
    if (byte >= 0xF0 && byte <= 0xF4)
        return 3;
    return 0;
}

} // namespace

bool IsDamagedUtf8(const QByteArray &bytes)
{
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const int needed = ContinuationsAfter(uchar(bytes.at(i)));
        if (needed == 0)
            continue;
        int found = 0;
        while (found < needed && i + 1 + found < bytes.size() && IsContinuation(uchar(bytes.at(i + 1 + found))))
            ++found;
        const bool cutOffAtEnd = i + 1 + found == bytes.size();
        if (found == needed || cutOffAtEnd)
            return true;
    }
    return false;
}

} // namespace ExactText
