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

} // namespace ExactText
