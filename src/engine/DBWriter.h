#pragma once

#include "engine/DataWriter.h"

#include <memory>

class TSqlCreator;

// A writer driven by a target table description and the statement builder
// over it.
class TDBWriter : public TDataWriter
{
public:
    TDBWriter();
    ~TDBWriter() override;

    // Not owned; the builder works on the same description.
    void SetTableStruct(TTableStruct *tableStruct);
    TTableStruct *TableStruct() const { return m_tableStruct; }
    TSqlCreator &SqlCreator() const { return *m_sqlCreator; }
    // "Append", "Replace", "Update" or "Upsert".
    QString GetLoadType() const;

    QStringList GetDestFields() const override;
    bool WantsSourceTableStruct() const override { return false; }
    bool WantsSourceSample() const override;
    void ReadSourceSample(const TSampleRows &rows) override;

protected:
    TTableStruct &Struct() const;

private:
    TTableStruct *m_tableStruct = nullptr;
    std::unique_ptr<TSqlCreator> m_sqlCreator;
};
