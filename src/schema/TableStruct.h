#pragma once

#include "app/NameValueList.h"
#include "db/access/FieldType.h"
#include "formats/DateFormatParser.h"
#include "schema/NameList.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <memory>

// The working structure of a source or target item during a conversion:
// field names in order, the field type of each result column, declared
// database types, the date format and NULL text chosen per field, the load
// type and the update key. Session options own one per item; readers,
// writers and the statement builder read it. It can learn field types and
// date formats from sample rows.
class TTableStruct
{
public:
    TTableStruct();
    virtual ~TTableStruct();
    TTableStruct(const TTableStruct &) = delete;
    TTableStruct &operator=(const TTableStruct &) = delete;

    // Field name -> chosen date format, or "auto detect".
    TNameValueList DateFormats;
    // Field name -> text written as NULL for that field (compared without case).
    TNameValueList NullIfs;
    // Fields whose sampled values are all numbers (file targets).
    TNameList NumberColumns;
    // The columns of the last fetched result set, in order.
    TNameList SourceFieldNames;
    // Field name -> declared type text from the dictionary.
    TNameValueList DBTypes;
    // Field name -> field type of the result column.
    QHash<QString, TFieldType> DataTypes;
    // The working field names in order (may be a selected subset).
    TNameList FieldNames;
    QString Schema;
    QString Table;
    // "Append", "Replace", "Update", "Upsert" or "Struct Only".
    QString LoadType;
    // Key field(s) of update and upsert loads.
    QString UpdateKey;

    const QString &Kind() const { return m_kind; }
    // A different kind replaces the date parser with that kind's parser.
    void SetKind(const QString &kind);
    TDateFormatParser *DateParser() const { return m_dateParser.get(); }

    // Empties names, lists and types; LoadType becomes "Replace". The kind
    // and its date parser stay.
    void Clear();
    void SetFieldNames(const QStringList &names);
    // ftUnknown for a field without a type.
    TFieldType DataType(const QString &field) const { return DataTypes.value(field, ftUnknown); }
    // Field name -> field type name ("ftString") for every working field.
    TNameValueList GetDataTypeNames() const;
    bool IsDateTimeField(const QString &field) const;
    bool HasAutoDetect() const;

    // Database targets: "auto detect" formats become the detected ones.
    void ReadSourceSample(const TSampleRows &rows);
    // File targets: date formats and number columns from the samples.
    void ReadSourceSampleForToFile(const TSampleRows &rows);
    // File sources: a field type per working field from the samples.
    void ReadSourceSampleForFieldTypes(const TSampleRows &rows);

    static QString AutoDetect() { return QStringLiteral("auto detect"); }

private:
    // The column of a field must exist in the samples.
    static void CheckColumnInSample(const char *operation, const QString &field, int position, int columnCount);
    // The detected format when the column holds dates, else empty.
    QString DetectDateColumnFormat(const TSampleRows &rows, int column) const;
    TFieldType GuessFieldType(const TSampleRows &rows, int column) const;

    QString m_kind;
    std::unique_ptr<TDateFormatParser> m_dateParser;
};
