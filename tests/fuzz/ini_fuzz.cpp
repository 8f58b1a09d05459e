// Ini files: a file is either read and then rewritten keeping every value
// it had, or refused and left byte for byte as it was; a written name and
// value read back exactly, or are refused without touching the file.
#include "FuzzSupport.h"
#include "app/AppException.h"
#include "app/MyIniFile.h"

#include <QMap>

namespace {

using TValues = QMap<QString, QString>;

// Every value as read, by section and key (first spelling wins, as read).
TValues AllValues(const TMyIniFile &ini)
{
    TValues values;
    for (const QString &section : ini.ReadSections())
        for (const QString &key : ini.ReadSection(section))
            values.insert(section.toLower() + QLatin1Char('\n') + key.toLower(), ini.ReadString(section, key, QString()));
    return values;
}

void CheckFileBytes(const QByteArray &bytes)
{
    const QString fileName = FuzzSupport::ScratchFolder() + QStringLiteral("/file.ini");
    FuzzSupport::PutFile(fileName, bytes);
    TMyIniFile ini(fileName);
    TValues before;
    try {
        before = AllValues(ini);
    } catch (const AppException &) {
        // Refused: a write is refused too, and the file keeps its bytes.
        try {
            ini.WriteString(QStringLiteral("FuzzSection"), QStringLiteral("FuzzKey"), QStringLiteral("v"));
            FUZZ_CHECK(false, QString::fromLatin1(bytes.toHex()));
        } catch (const AppException &) {
        }
        FUZZ_CHECK(FuzzSupport::FileBytes(fileName) == bytes, QString::fromLatin1(bytes.toHex()));
        return;
    }
    try {
        ini.WriteString(QStringLiteral("FuzzSection"), QStringLiteral("FuzzKey"), QStringLiteral("written"));
    } catch (const AppException &) {
        FUZZ_CHECK(FuzzSupport::FileBytes(fileName) == bytes, QString::fromLatin1(bytes.toHex()));
        return;
    }
    TMyIniFile again(fileName);
    FUZZ_CHECK(again.ReadString(QStringLiteral("FuzzSection"), QStringLiteral("FuzzKey"), QString()) == "written",
               QString::fromLatin1(bytes.toHex()));
    TValues after = AllValues(again);
    after.remove(QStringLiteral("fuzzsection\nfuzzkey"));
    before.remove(QStringLiteral("fuzzsection\nfuzzkey"));
    FUZZ_CHECK(after == before, QString::fromLatin1(bytes.toHex()));
}

void CheckWrittenText(const QString &text)
{
    const QStringList parts = text.split(QChar(0x1F));
    const QString section = parts.value(0);
    const QString key = parts.value(1, QStringLiteral("k"));
    const QString value = parts.value(2);
    const QString fileName = FuzzSupport::ScratchFolder() + QStringLiteral("/written.ini");
    const QByteArray original = "[Kept]\r\nName=kept value\r\n";
    FuzzSupport::PutFile(fileName, original);
    try {
        TMyIniFile(fileName).WriteString(section, key, value);
    } catch (const AppException &) {
        FUZZ_CHECK(FuzzSupport::FileBytes(fileName) == original, FuzzSupport::Hex(text));
        return;
    }
    const TMyIniFile ini(fileName);
    FUZZ_CHECK(ini.ReadString(section, key, QStringLiteral("<missing>")) == value, FuzzSupport::Hex(text));
    if (section.trimmed().compare(QLatin1String("Kept"), Qt::CaseInsensitive) != 0)
        FUZZ_CHECK(ini.ReadString(QStringLiteral("Kept"), QStringLiteral("Name"), QString()) == "kept value",
                   FuzzSupport::Hex(text));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size == 0)
        return 0;
    if (data[0] % 2 == 0)
        CheckFileBytes(FuzzSupport::Bytes(data + 1, size - 1));
    else
        CheckWrittenText(FuzzSupport::Utf16(data + 1, size - 1));
    return 0;
}
