/*
 * Keeps one item's destination mapping as field names by position, with formats, NULLIF texts and
 * flags held by field name. AddField checks a name against the destination structure before both
 * add paths reach AppendField, and the index readers rebuild a TDestItemInfo from the name at that
 * position. Because the extras are keyed by name, two positions holding the same field share its
 * format, NULLIF text and flag.
 */
#include "session/DestOptions.h"

#include "app/AppException.h"
#include "formats/DateFormatMatcher.h"
#include "schema/TableStruct.h"

// The default matcher decides in AddField which formats are kept; a subclass may replace it.
TDestOptions::TDestOptions() : m_dateFormatMatcher(std::make_unique<TDateFormatMatcher>()) {}

TDestOptions::~TDestOptions() = default;

bool TDestOptions::Equals(const TDataConvertModel &other) const
{
    const auto *dest = dynamic_cast<const TDestOptions *>(&other);
    return dest && dest->m_destFieldNames == m_destFieldNames && dest->m_dateFormats == m_dateFormats
        && dest->m_nullIfs == m_nullIfs;
}

QString TDestOptions::Describe() const
{
    return TDataConvertModel::Describe();
}

void TDestOptions::PrepareConvert()
{
    // AfterLoad runs first so the writer is configured after the structure is built.
    AfterLoad();
    ConfigWriter();
}

void TDestOptions::SetDateFormatMatcher(std::unique_ptr<TDateFormatMatcher> matcher)
{
    m_dateFormatMatcher = std::move(matcher);
}

void TDestOptions::ClearFields()
{
    m_destFieldNames.clear();
    m_dateFormats.Clear();
    m_nullIfs.Clear();
    m_flaggedFields.clear();
}

void TDestOptions::CheckKnownField(const QString &name) const
{
    const TTableStruct *destStruct = GetDestStruct();
    // An empty name (an unmapped position) or a destination without a structure passes unchecked.
    if (!name.isEmpty() && destStruct && !destStruct->DataTypes.contains(name))
        throw AppException(QStringLiteral("Item not found: the destination table \"%1\" has no field \"%2\".")
                               .arg(destStruct->Table, name));
}

void TDestOptions::AddField(const TDestItemInfo &info)
{
    CheckKnownField(info.Name);
    // The matcher is never asked about an empty name, which keeps no format anyway.
    AppendField(info, !info.Name.isEmpty() && m_dateFormatMatcher->IsDateField(info.Name));
}

void TDestOptions::ReplaceFields(const QList<TDestItemInfo> &fields)
{
    for (const TDestItemInfo &field : fields)
        CheckKnownField(field.Name);
    ClearFields();
    for (const TDestItemInfo &field : fields)
        AddField(field);
}

void TDestOptions::AddFieldWithoutDateCheck(const TDestItemInfo &info)
{
    AppendField(info, true);
}

void TDestOptions::AppendField(const TDestItemInfo &info, bool keepFormat)
{
    m_destFieldNames.append(info.Name);
    // A position without a field keeps nothing by name.
    if (info.Name.isEmpty())
        return;
    if (keepFormat && !info.Format.isEmpty())
        m_dateFormats.SetValue(info.Name, info.Format);
    if (!info.NullIf.isEmpty())
        m_nullIfs.SetValue(info.Name, info.NullIf);
    if (info.Flag)
        m_flaggedFields.append(info.Name);
}

QString TDestOptions::FieldName(int index) const
{
    // value() gives an empty name for an index out of range, so the format and NULLIF lookups
    // return empty too.
    return m_destFieldNames.value(index);
}

QString TDestOptions::FieldFormat(int index) const
{
    const QString name = FieldName(index);
    return name.isEmpty() ? QString() : m_dateFormats.Value(name);
}

QString TDestOptions::FieldNullIf(int index) const
{
    const QString name = FieldName(index);
    return name.isEmpty() ? QString() : m_nullIfs.Value(name);
}

bool TDestOptions::FieldFlag(int index) const
{
    // Bounds are checked because at() does no check; a flagged name flags every position holding
    // it.
    return index >= 0 && index < FieldCount() && m_flaggedFields.contains(m_destFieldNames.at(index));
}

TDestItemInfo TDestOptions::FieldInfo(int index) const
{
    return TDestItemInfo{FieldName(index), FieldFormat(index), FieldNullIf(index), FieldFlag(index)};
}
