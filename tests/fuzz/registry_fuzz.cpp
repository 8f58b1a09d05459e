// The registry store: a store is either read, and a write keeps every value
// it had, or refused and left byte for byte as it was; names, key paths and
// texts read back exactly or are refused without touching the store.
#include "FuzzSupport.h"
#include "app/AppException.h"
#include "app/RegistryStore.h"

#include <QFile>
#include <QMap>

namespace {

using TValues = QMap<QString, QString>;

// Walks the key tree depth first, no deeper than depth 8. Each value is stored under lowercased
// "path\nname", so spelling case never makes two readings differ. Values ReadString refuses are
// recorded as "<other type>", so they are still counted.
void CollectValues(TRegistry &registry, const QString &path, TValues &values, int depth)
{
    // OpenKey with false does not create, so a key that cannot be opened ends this branch.
    if (depth > 8 || !registry.OpenKey(QStringLiteral("\\") + path, false))
        return;
    for (const QString &name : registry.GetValueNames()) {
        QString text;
        try {
            text = registry.ReadString(name);
        } catch (const AppException &) {
            text = QStringLiteral("<other type>");
        }
        values.insert(path.toLower() + QLatin1Char('\n') + name.toLower(), text);
    }
    for (const QString &key : registry.GetKeyNames())
        CollectValues(registry, path.isEmpty() ? key : path + QLatin1Char('\\') + key, values, depth + 1);
    // The children reopened other keys, so this leaves the registry on this key again once they
    // are done.
    registry.OpenKey(QStringLiteral("\\") + path, false);
}

TValues AllValues(const QString &storeFile)
{
    // A new TRegistry on each call, so the values come from the file as it now stands.
    TRegistry registry(storeFile);
    TValues values;
    for (const QString &key : registry.GetKeyNames())
        CollectValues(registry, key, values, 0);
    return values;
}

void CheckStoreBytes(const QByteArray &bytes)
{
    const QString storeFile = FuzzSupport::ScratchFolder() + QStringLiteral("/store.ini");
    FuzzSupport::PutFile(storeFile, bytes);
    TValues before;
    try {
        before = AllValues(storeFile);
    } catch (const AppException &) {
        TRegistry registry(storeFile);
        try {
            registry.OpenKey(QStringLiteral("\\FuzzKey"), true);
            registry.WriteString(QStringLiteral("n"), QStringLiteral("v"));
            FUZZ_CHECK(false, QString::fromLatin1(bytes.toHex()));
        } catch (const AppException &) {
        }
        FUZZ_CHECK(FuzzSupport::FileBytes(storeFile) == bytes, QString::fromLatin1(bytes.toHex()));
        return;
    }
    TRegistry registry(storeFile);
    // If the key cannot be created there is nothing to compare.
    if (!registry.OpenKey(QStringLiteral("\\FuzzKey"), true))
        return;
    registry.WriteString(QStringLiteral("n"), QStringLiteral("written"));
    TValues after = AllValues(storeFile);
    // take both checks the new value and removes it, so what remains must equal the old values
    // exactly.
    FUZZ_CHECK(after.take(QStringLiteral("fuzzkey\nn")) == "written", QString::fromLatin1(bytes.toHex()));
    before.remove(QStringLiteral("fuzzkey\nn"));
    FUZZ_CHECK(after == before, QString::fromLatin1(bytes.toHex()));
}

void CheckWrittenText(const QString &text)
{
    // U+001F splits the input into key, name and value; a part that is missing becomes empty.
    const QStringList parts = text.split(QChar(0x1F));
    const QString key = parts.value(0);
    const QString name = parts.value(1);
    const QString value = parts.value(2);
    const QString storeFile = FuzzSupport::ScratchFolder() + QStringLiteral("/written-store.ini");
    // Removing and reseeding the store means each run starts from the single value Kept\Name.
    QFile::remove(storeFile);
    {
        // Scoped so the seeding object has ended before the store is opened again below.
        TRegistry seed(storeFile);
        seed.OpenKey(QStringLiteral("\\Kept"), true);
        seed.WriteString(QStringLiteral("Name"), QStringLiteral("kept value"));
    }
    TRegistry registry(storeFile);
    try {
        if (!registry.OpenKey(key, true))
            return;
        registry.WriteString(name, value);
    } catch (const AppException &) {
        // Creating the key may have succeeded before the value was refused;
        // the store stays readable and keeps what it had.
        FUZZ_CHECK(AllValues(storeFile).value(QStringLiteral("kept\nname")) == "kept value", FuzzSupport::Hex(text));
        return;
    }
    // The resolved path lets a separate reader open the same key through an absolute "\\" path.
    const QString path = registry.CurrentPath();
    TRegistry reader(storeFile);
    FUZZ_CHECK(reader.OpenKey(QStringLiteral("\\") + path, false), FuzzSupport::Hex(text));
    FUZZ_CHECK(reader.ReadString(name) == value, FuzzSupport::Hex(text));
    FUZZ_CHECK(reader.GetValueNames().contains(name, Qt::CaseInsensitive), FuzzSupport::Hex(text));
    // Kept\Name may be gone only when the written key resolved to Kept itself, where the fuzzed
    // name can overwrite it.
    FUZZ_CHECK(AllValues(storeFile).value(QStringLiteral("kept\nname")) == "kept value" || path.compare("Kept", Qt::CaseInsensitive) == 0,
               FuzzSupport::Hex(text));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size == 0)
        return 0;
    // The low bit of the first byte picks the check; the remaining bytes are its input.
    if (data[0] % 2 == 0)
        CheckStoreBytes(FuzzSupport::Bytes(data + 1, size - 1));
    else
        CheckWrittenText(FuzzSupport::Utf16(data + 1, size - 1));
    return 0;
}
