/*
 * Maps field types to and from their names and groups them into families for callers that treat
 * dates, integers, binaries and large objects alike. The name table is indexed by enum value. The
 * reverse lookup is a lower-cased hash built from that table on first use.
 */
#include "db/access/FieldType.h"

#include <QHash>
#include <array>

namespace {

constexpr std::array kFieldTypeNames = {
    "ftUnknown", "ftString", "ftSmallint", "ftInteger", "ftWord", "ftBoolean", "ftFloat",
    "ftCurrency", "ftBCD", "ftDate", "ftTime", "ftDateTime", "ftBytes", "ftVarBytes",
    "ftAutoInc", "ftBlob", "ftMemo", "ftGraphic", "ftFmtMemo", "ftParadoxOle",
    "ftDBaseOle", "ftTypedBinary", "ftCursor", "ftFixedChar", "ftWideString",
    "ftLargeint", "ftADT", "ftArray", "ftReference", "ftDataSet", "ftOraBlob", "ftOraClob",
    "ftVariant", "ftInterface", "ftIDispatch", "ftGuid", "ftTimeStamp", "ftFMTBcd",
    "ftFixedWideChar", "ftWideMemo", "ftOraTimeStamp", "ftOraInterval", "ftLongWord",
    "ftShortint", "ftByte", "ftExtended", "ftConnection", "ftParams", "ftStream",
    "ftTimeStampOffset", "ftObject", "ftSingle"};

// Keeps the table in step with the enum: adding a member without its name, or a name without its
// member, stops the build.
static_assert(kFieldTypeNames.size() == ftSingle + 1, "one name per field type");

const QHash<QString, TFieldType> &typesByLowerName()
{
    // A function-local static, built once on the first name lookup; C++ makes that first
    // initialisation thread-safe.
    static const QHash<QString, TFieldType> types = [] {
        QHash<QString, TFieldType> result;
        for (std::size_t i = 0; i < kFieldTypeNames.size(); ++i)
            result.insert(QString::fromLatin1(kFieldTypeNames[i]).toLower(), static_cast<TFieldType>(i));
        return result;
    }();
    return types;
}

} // namespace

QString FieldTypeName(TFieldType type)
{
    const auto index = static_cast<std::size_t>(type);
    // A value outside the table, such as one cast from an unchecked integer, gives an empty
    // string.
    return index < kFieldTypeNames.size() ? QString::fromLatin1(kFieldTypeNames[index]) : QString();
}

TFieldType FieldTypeFromName(const QString &name)
{
    // Trims and lower-cases, so " FTString " finds ftString; the hash keys were lower-cased the
    // same way.
    return typesByLowerName().value(name.trimmed().toLower(), ftUnknown);
}

bool IsDateTimeFieldType(TFieldType type)
{
    switch (type) {
    case ftDate: case ftTime: case ftDateTime: case ftTimeStamp: case ftTimeStampOffset: case ftOraTimeStamp:
        return true;
    default:
        return false;
    }
}

bool IsIntegerFieldType(TFieldType type)
{
    switch (type) {
    case ftSmallint: case ftInteger: case ftWord: case ftAutoInc: case ftLargeint:
    case ftLongWord: case ftShortint: case ftByte:
        return true;
    default:
        return false;
    }
}

bool IsTextLargeObjectFieldType(TFieldType type)
{
    return type == ftMemo || type == ftFmtMemo || type == ftWideMemo || type == ftOraClob;
}

bool IsLargeObjectFieldType(TFieldType type)
{
    return IsTextLargeObjectFieldType(type) || type == ftBlob || type == ftGraphic || type == ftOraBlob
        || type == ftTypedBinary;
}

bool IsBinaryFieldType(TFieldType type)
{
    // Unlike IsLargeObjectFieldType, this excludes memos and ftOraClob and includes the short
    // ftBytes and ftVarBytes.
    return type == ftBytes || type == ftVarBytes || type == ftBlob || type == ftGraphic || type == ftOraBlob
        || type == ftTypedBinary;
}
