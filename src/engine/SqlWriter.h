#pragma once

#include "engine/FlatFileWriter.h"

#include <memory>

class TSqlCreator;

// Writes each row as an SQL statement into a script file instead of running
// it: the statement of the target's load type with the row's values as
// literals, preceded by a delete of the whole table for "Replace".
class TSqlWriter : public TFlatFileWriter
{
public:
    TSqlWriter();
    ~TSqlWriter() override;

    // The target structure (not owned); the field names are its fields.
    void SetTableStruct(TTableStruct *tableStruct);
    TSqlCreator *SqlCreator() const { return m_sqlCreator.get(); }

    // Opens the file; "Replace" writes the delete statement first.
    void BeforeWork() override;
    void NewRow() override;
    void SetValue(int index, const QString &text) override;
    void Write() override;
    void InitBySourceTableStruct(TTableStruct *tableStruct) override;
    bool WantsSourceSample() const override { return true; }
    void ReadSourceSample(const TSampleRows &rows) override;

private:
    std::unique_ptr<TSqlCreator> m_sqlCreator;
    // The row statement with its parameter placeholders, ";" and CR LF.
    QString m_template;
};
