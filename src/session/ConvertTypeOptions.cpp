/*
 * Stores the kind group as four string keys. Item types and the set shape are derived from the
 * convert type by plain, case-sensitive substring search for "To" and "Set".
 */
#include "session/ConvertTypeOptions.h"

#include "app/MyIniFile.h"

namespace {

const QString To = QStringLiteral("To");
const QString Set = QStringLiteral("Set");

} // namespace

void TConvertTypeOptions::SaveToFile(TMyIniFile &file, const QString &section)
{
    file.WriteString(section, QStringLiteral("ConvertType"), ConvertType);
    file.WriteString(section, QStringLiteral("SourceType"), SourceType);
    file.WriteString(section, QStringLiteral("DestType"), DestType);
    file.WriteString(section, QStringLiteral("SourceStoreType"), SourceStoreType);
}

void TConvertTypeOptions::LoadFromFile(TMyIniFile &file, const QString &section)
{
    // Missing keys read as empty strings. LoadGroups later fills an empty convert type from the
    // file extension.
    ConvertType = file.ReadString(section, QStringLiteral("ConvertType"), QString());
    SourceType = file.ReadString(section, QStringLiteral("SourceType"), QString());
    DestType = file.ReadString(section, QStringLiteral("DestType"), QString());
    SourceStoreType = file.ReadString(section, QStringLiteral("SourceStoreType"), QString());
}

bool TConvertTypeOptions::Equals(const TDataConvertModel &other) const
{
    const auto *kind = dynamic_cast<const TConvertTypeOptions *>(&other);
    return kind && kind->ConvertType == ConvertType && kind->SourceType == SourceType && kind->DestType == DestType
        && kind->SourceStoreType == SourceStoreType;
}

void TConvertTypeOptions::FromConvertType(const QString &name)
{
    ConvertType = name;
    // The first "To" splits the name. For "TableSetToTableSet", "To" sits at index 8, giving
    // source "TableSet" and destination "TableSet". A name without "To" becomes the source whole,
    // with an empty destination.
    const qsizetype to = name.indexOf(To);
    SourceType = to < 0 ? name : name.left(to);
    DestType = to < 0 ? QString() : name.mid(to + To.size());
    // A kind derived from a convert type never keeps an earlier store type.
    SourceStoreType.clear();
}

std::unique_ptr<TConvertTypeOptions> TConvertTypeOptions::CopyOf(const TConvertTypeOptions &kind)
{
    auto copy = std::make_unique<TConvertTypeOptions>();
    copy->ConvertType = kind.ConvertType;
    copy->SourceType = kind.SourceType;
    copy->DestType = kind.DestType;
    copy->SourceStoreType = kind.SourceStoreType;
    // Only empty item types are replaced. For example, convert type "QueryToTable" with an empty
    // DestType gains "Table", while a stored SourceType is kept.
    if (copy->SourceType.isEmpty() || copy->DestType.isEmpty()) {
        TConvertTypeOptions derived;
        derived.FromConvertType(kind.ConvertType);
        if (copy->SourceType.isEmpty())
            copy->SourceType = derived.SourceType;
        if (copy->DestType.isEmpty())
            copy->DestType = derived.DestType;
    }
    return copy;
}

QString TConvertTypeOptions::DescribeKind() const
{
    return QStringLiteral("ConvertType: %1, SourceType: %2, DestType: %3, SourceStoreType: %4")
        .arg(ConvertType, SourceType, DestType, SourceStoreType);
}

bool TConvertTypeOptions::IsSetType(const QString &type)
{
    // "TableSet" counts as a set and "Table" does not; "set" in lower case would not count.
    return type.contains(Set);
}

bool TConvertTypeOptions::Is1To1() const
{
    return !IsSetType(SourceType) && !IsSetType(DestType);
}

bool TConvertTypeOptions::IsNTo1() const
{
    return IsSetType(SourceType) && !IsSetType(DestType);
}

bool TConvertTypeOptions::IsNToN() const
{
    return IsSetType(SourceType) && IsSetType(DestType);
}

QString TConvertTypeOptions::SetBaseName(const QString &type)
{
    const qsizetype set = type.indexOf(Set);
    // A type without "Set" is returned unchanged.
    return set < 0 ? type : type.left(set);
}

QString TConvertTypeOptions::ItemNoun(const QString &type)
{
    // Only these exact names match; every other type, set or not, gives "files".
    if (type == QLatin1String("TableSet"))
        return QStringLiteral("tables");
    if (type == QLatin1String("MongoCollectionSet"))
        return QStringLiteral("collections");
    return QStringLiteral("files");
}
