/*
 * Wraps another reader so that a subclass can override only the calls it changes; every other call
 * goes straight to the inner reader, and the row number, position, values and counts reported are
 * the inner reader's own. GetDescription is the one call that adds text of its own.
 */
#pragma once

#include "engine/DataReader.h"

// A reader that hands every call to an inner reader it does not own.
class TFilterDataReader : public TDataReader
{
public:
    // The pointer is never checked: every call dereferences it, so it must be non-null and outlive
    // this reader.
    explicit TFilterDataReader(TDataReader *inner) : m_inner(inner) {}

    TDataReader *Inner() const { return m_inner; }

    qint64 GetRowNumber() const override { return m_inner->GetRowNumber(); }
    QString GetPositionText() const override { return m_inner->GetPositionText(); }
    bool HasHeaderRow() const override { return m_inner->HasHeaderRow(); }
    QString GetDescription() const override;
    void Open() override { m_inner->Open(); }
    void Close() override { m_inner->Close(); }
    void Reopen() override { m_inner->Open(); }
    void OpenFirst(int) override { m_inner->Open(); }
    void GotoIndex(qint64 index) override { m_inner->GotoIndex(index); }
    bool HasNext() override { return m_inner->HasNext(); }
    void Next() override { m_inner->Next(); }
    QString GetFieldName(int index) const override { return m_inner->GetFieldName(index); }
    QString GetValue(int index) override { return m_inner->GetValue(index); }
    QString FilteredValue(int index) override { return m_inner->FilteredValue(index); }
    std::shared_ptr<const TDbLargeValue> GetLargeValue(int index) override { return m_inner->GetLargeValue(index); }
    qint64 GetRecordCount() const override { return m_inner->GetRecordCount(); }
    int GetFieldCount() const override { return m_inner->GetFieldCount(); }
    bool IgnoresRowCount() const override { return m_inner->IgnoresRowCount(); }
    QString GetSourceDescription() const override { return m_inner->GetSourceDescription(); }
    QString GetBadFileName() const override { return m_inner->GetBadFileName(); }

private:
    TDataReader *m_inner;
};
