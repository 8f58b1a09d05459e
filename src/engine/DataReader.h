#pragma once

#include "app/Object.h"

#include <QString>
#include <memory>

class TDbLargeValue;

// A forward-only row source that hands out each column of the current row as
// text. The converter sees only this class; the source options create and
// configure the concrete reader.
//
// Row counts are estimates for progress unless IgnoresRowCount() is false:
// a reader whose count is unknown (its count failed) or only a progress hint
// answers true there, and the converter then reads until HasNext() is false.
class TDataReader : public TObject
{
public:
    TDataReader() = default;
    ~TDataReader() override = default;
    TDataReader(const TDataReader &) = delete;
    TDataReader &operator=(const TDataReader &) = delete;

    virtual qint64 GetRowNumber() const { return RowNumber; }
    // " Row " + the row number, with its leading blank.
    virtual QString GetPositionText() const;
    virtual bool HasHeaderRow() const { return HeaderRow; }
    virtual QString GetDescription() const;
    virtual void Open() = 0;
    virtual void Close() = 0;
    virtual void Reopen() { Open(); }
    virtual void OpenFirst(int rows);
    virtual void GotoIndex(qint64 index) = 0;
    virtual bool HasNext() = 0;
    virtual void Next() = 0;
    virtual QString GetFieldName(int index) const = 0;
    // The value as text: a null QString for NULL, an empty one for an empty
    // value.
    virtual QString GetValue(int index) = 0;
    virtual QString FilteredValue(int index) { return GetValue(index); }
    // The value when the source keeps it in a file, being too large to
    // hold in memory, and it is the same as its text; null otherwise.
    // GetValue still answers the text, reading it whole.
    virtual std::shared_ptr<const TDbLargeValue> GetLargeValue(int) { return nullptr; }
    // -1 when the count is unknown.
    virtual qint64 GetRecordCount() const = 0;
    virtual int GetFieldCount() const = 0;
    // True when GetRecordCount must not end the loop early.
    virtual bool IgnoresRowCount() const { return false; }
    virtual QString GetSourceDescription() const = 0;
    // The rejected-row file of this source.
    virtual QString GetBadFileName() const = 0;

protected:
    bool HeaderRow = false;
    qint64 RowNumber = 0;
};
