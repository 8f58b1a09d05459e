#pragma once

#include "app/NameValueList.h"
#include "engine/ConvertDestOptions.h"
#include "session/DataConvertModel.h"
#include "session/DestItemInfo.h"

#include <QStringList>
#include <memory>

class TDateFormatMatcher;
class TTableInfo;
class TTableStruct;

// Where the rows of one item go: the destination fields in mapping order
// (position i receives the i-th selected source column), the date or number
// format and NULLIF text by field, the flagged fields, the writer of the run
// and the flags that place the item in a run.
class TDestOptions : public TDataConvertModel, public IConvertDestOptions
{
public:
    TDestOptions();
    ~TDestOptions() override;

    // Field names, formats and NULLIF texts equal (in order).
    bool Equals(const TDataConvertModel &other) const override;
    QString Describe() const override;

    // Builds the structure (AfterLoad), then configures the writer.
    void PrepareConvert() override;
    TDataWriter *GetCurrentWriter() override { return m_currentWriter; }
    bool InSequence() const override { return m_inSequence; }
    bool IsFirstItem() const override { return m_isFirstItem; }
    bool IsLastItem() const override { return m_isLastItem; }
    bool NeedsDataTransfer() const override { return true; }

    // The item belongs to a many-to-many run.
    bool InBatch() const { return m_inBatch; }
    void SetInBatch(bool value) { m_inBatch = value; }
    void SetInSequence(bool value) { m_inSequence = value; }
    void SetIsFirstItem(bool value) { m_isFirstItem = value; }
    void SetIsLastItem(bool value) { m_isLastItem = value; }

    virtual void ConfigWriter() = 0;
    virtual QString GetItemDescription() const = 0;
    virtual QString GetItemName() const = 0;
    // Every field of the destination structure, format "auto detect".
    virtual void MapAllFields() = 0;
    // The destination structure; null for destinations without one.
    virtual const TTableStruct *GetDestStruct() const { return nullptr; }
    // A table that does not exist and is not created (a dry run): the
    // structure is taken from this description of it rather than read from
    // the database when the item names that table. Null: read as usual.
    virtual void SetPlannedTable(const TTableInfo *) {}

    // Empties the field names, formats, NULLIF texts and flagged fields.
    void ClearFields();
    // Appends the field. The format is kept only for a date field of the
    // destination structure; a name the structure does not know raises.
    void AddField(const TDestItemInfo &info);
    // The same, keeping any non-empty format.
    void AddFieldWithoutDateCheck(const TDestItemInfo &info);
    // ClearFields, then AddField for each; every name is checked first, so
    // an unknown name leaves the fields as they were.
    void ReplaceFields(const QList<TDestItemInfo> &fields);

    int FieldCount() const { return static_cast<int>(m_destFieldNames.size()); }
    QString FieldName(int index) const;
    // Empty when the field has no entry.
    QString FieldFormat(int index) const;
    QString FieldNullIf(int index) const;
    bool FieldFlag(int index) const;
    TDestItemInfo FieldInfo(int index) const;

    const QStringList &DestFieldNames() const { return m_destFieldNames; }
    const TNameValueList &DateFormats() const { return m_dateFormats; }
    const TNameValueList &NullIfs() const { return m_nullIfs; }
    const QStringList &FlaggedFields() const { return m_flaggedFields; }

    TDateFormatMatcher *GetDateFormatMatcher() const { return m_dateFormatMatcher.get(); }

protected:
    void SetCurrentWriter(TDataWriter *writer) { m_currentWriter = writer; }
    void SetDateFormatMatcher(std::unique_ptr<TDateFormatMatcher> matcher);

private:
    // Raises for a name the destination structure does not know.
    void CheckKnownField(const QString &name) const;
    void AppendField(const TDestItemInfo &info, bool keepFormat);

    QStringList m_destFieldNames;
    TNameValueList m_dateFormats;
    TNameValueList m_nullIfs;
    QStringList m_flaggedFields;
    TDataWriter *m_currentWriter = nullptr;
    std::unique_ptr<TDateFormatMatcher> m_dateFormatMatcher;
    bool m_inBatch = false;
    bool m_inSequence = false;
    bool m_isFirstItem = false;
    bool m_isLastItem = false;
};
