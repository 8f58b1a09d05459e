/*
 * Holds the working structure of a table during a conversion. Setting the kind chooses a date
 * parser by registered class name. Clear resets everything except the kind and its parser. Three
 * sample readers fill in date formats, number columns or field types from sample rows. Before
 * reading a field's column, each reader checks that the column lies within the width of the first
 * sample row, and throws AppException if it does not. Call SetKind before reading samples so that
 * detection and mask translation use the kind's own parser rather than the generic one.
 */
#include "schema/TableStruct.h"

#include "app/AppException.h"
#include "app/RttiUtil.h"
#include "db/KindNameUtil.h"
#include "schema/SampleColumns.h"

namespace {

// The constructor and Clear both use this value, so a fresh structure and a cleared one start with
// the same load type.
QString LoadTypeReplace()
{
    return QStringLiteral("Replace");
}

// The kind's own parser; kinds without one use the generic parser, which
// keeps masks in the detector's notation.
std::unique_ptr<TDateFormatParser> CreateDateParserForKind(const QString &kind)
{
    // An empty kind needs no lookup and gets the generic parser directly.
    if (kind.isEmpty())
        return std::make_unique<TDateFormatParser>();
    // The parser class name is built from the kind and the role, for example the kind plus
    // "DateFormatParser". A kind without a registered class falls back to the generic parser
    // instead of failing.
    const QString className = QualifiedRoleClassName(kind, QStringLiteral("DateFormatParser"));
    if (!TRttiUtil::IsRegistered(className))
        return std::make_unique<TDateFormatParser>();
    return TRttiUtil::CreateAs<TDateFormatParser>(className);
}

// Kind parsers write masks in upper case ("FF3"); the fraction must still
// make a timestamp, or the fractional seconds would be cut off on loading.
bool HasFraction(const QString &mask)
{
    return mask.contains(QLatin1String("ff"), Qt::CaseInsensitive);
}

} // namespace

// Starts with an empty kind and the generic parser, so a later SetKind with an empty kind returns
// early and keeps that parser.
TTableStruct::TTableStruct()
    : LoadType(LoadTypeReplace()), m_dateParser(std::make_unique<TDateFormatParser>())
{
}

TTableStruct::~TTableStruct() = default;

void TTableStruct::SetKind(const QString &kind)
{
    // The same kind returns early, so the current parser object is not recreated.
    if (kind == m_kind)
        return;
    m_dateParser = CreateDateParserForKind(kind);
    m_kind = kind;
}

void TTableStruct::Clear()
{
    Schema.clear();
    Table.clear();
    UpdateKey.clear();
    LoadType = LoadTypeReplace();
    DateFormats.Clear();
    NullIfs.Clear();
    NumberColumns.Clear();
    SourceFieldNames.Clear();
    DBTypes.Clear();
    DataTypes.clear();
    FieldNames.Clear();
}

void TTableStruct::SetFieldNames(const QStringList &names)
{
    FieldNames.Assign(names);
}

TNameValueList TTableStruct::GetDataTypeNames() const
{
    TNameValueList names;
    // A working field with no DataTypes entry is listed under the name of ftUnknown.
    for (const QString &field : FieldNames)
        names.SetValue(field, FieldTypeName(DataType(field)));
    return names;
}

bool TTableStruct::IsDateTimeField(const QString &field) const
{
    return IsDateTimeFieldType(DataType(field));
}

bool TTableStruct::HasAutoDetect() const
{
    for (int i = 0; i < DateFormats.Count(); ++i) {
        // The stored value is lower-cased before the comparison, so "Auto Detect" and "AUTO
        // DETECT" also count.
        if (DateFormats.ValueAt(i).toLower() == AutoDetect())
            return true;
    }
    return false;
}

void TTableStruct::CheckColumnInSample(const char *operation, const QString &field, int position, int columnCount)
{
    // Valid positions run from 0 to columnCount - 1. With 3 sample columns, positions 0 to 2 pass
    // and position 3 throws.
    if (position <= columnCount - 1)
        return;
    throw AppException(QStringLiteral("TTableStruct.") + QLatin1String(operation) + QStringLiteral(", FieldName: ") + field
                       + QStringLiteral(" FieldIndex: ") + QString::number(position) + QStringLiteral(" > ")
                       + QStringLiteral(" Source Column Count: ") + QString::number(columnCount) + QStringLiteral(" - 1"));
}

QString TTableStruct::DetectDateColumnFormat(const TSampleRows &rows, int column) const
{
    // The parser's result is kept only if SampleColumns accepts it as a date format. An empty
    // result tells callers that the column holds no dates.
    const QString format = m_dateParser->DetectColumnFormat(rows, column);
    return SampleColumns::IsDateColumnFormat(format) ? format : QString();
}

void TTableStruct::ReadSourceSample(const TSampleRows &rows)
{
    // With no formats or no samples there is nothing to detect, and the "auto detect" values stay
    // as they are.
    if (DateFormats.IsEmpty() || rows.isEmpty())
        return;
    const int columnCount = static_cast<int>(rows.first().size());
    for (int i = 0; i < DateFormats.Count(); ++i) {
        if (DateFormats.ValueAt(i).toLower() != AutoDetect())
            continue;
        const QString field = DateFormats.Name(i);
        // The field's position in FieldNames is used as its column in the samples, so FieldNames
        // must follow the sample column order.
        const int position = FieldNames.IndexOf(field);
        CheckColumnInSample("ReadSourceSample", field, position, columnCount);
        // Replaces the "auto detect" value under the same field name with the mask the parser
        // detects for that column.
        DateFormats.SetValue(field, m_dateParser->DetectColumnDBFormat(rows, position));
    }
}

void TTableStruct::ReadSourceSampleForToFile(const TSampleRows &rows)
{
    // This check comes before the two Clear calls, so empty samples leave earlier date formats and
    // number columns in place.
    if (rows.isEmpty())
        return;
    DateFormats.Clear();
    NumberColumns.Clear();
    const int columnCount = static_cast<int>(rows.first().size());
    for (const QString &field : FieldNames) {
        const int position = FieldNames.IndexOf(field);
        CheckColumnInSample("ReadSourceSampleForToFile", field, position, columnCount);
        const QString dateFormat = DetectDateColumnFormat(rows, position);
        // A date column gets its mask translated into the kind's notation. Only columns without
        // dates are tested as numbers, so a field lands in at most one of the two lists.
        if (!dateFormat.isEmpty())
            DateFormats.SetValue(field, m_dateParser->TranslateFormat(dateFormat));
        else if (SampleColumns::IsNumericColumn(rows, position))
            NumberColumns.Append(field);
    }
}

// The tests run in a fixed order: long text, then dates, integers and floats, with string as the
// fallback. A column that passes several tests gets the type of the first one it passes.
TFieldType TTableStruct::GuessFieldType(const TSampleRows &rows, int column) const
{
    if (SampleColumns::HasLongText(rows, column))
        return ftMemo;
    const QString dateFormat = DetectDateColumnFormat(rows, column);
    if (!dateFormat.isEmpty())
        return HasFraction(m_dateParser->TranslateFormat(dateFormat)) ? ftTimeStamp : ftDateTime;
    if (SampleColumns::IsIntegerColumn(rows, column))
        return ftInteger;
    if (SampleColumns::IsFloatColumn(rows, column))
        return ftFloat;
    return ftString;
}

void TTableStruct::ReadSourceSampleForFieldTypes(const TSampleRows &rows)
{
    // Every working field starts as ftString, so even empty samples leave a type for each field.
    DataTypes.clear();
    for (const QString &field : FieldNames)
        DataTypes.insert(field, ftString);
    if (rows.isEmpty())
        return;
    const int columnCount = static_cast<int>(rows.first().size());
    for (int i = 0; i < FieldNames.Count(); ++i) {
        const QString &field = FieldNames.At(i);
        // Here the loop index itself is the sample column, unlike the other readers, which look up
        // the field's position by name.
        CheckColumnInSample("ReadSourceSampleForFieldTypes", field, i, columnCount);
        DataTypes.insert(field, GuessFieldType(rows, i));
    }
}
