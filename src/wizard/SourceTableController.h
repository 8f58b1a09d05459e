#pragma once

#include "wizard/DataConvertController.h"

class TSourceSchemaOptions;
class TSourceTableOptions;
class TSourceTableView;

// Edits a source table group: the table and the views flag.
class TSourceTableController : public TDataConvertController
{
public:
    void SetOptions(TDataConvertModel *options) override;
    // The table list follows the schema and the "Show Views" flag.
    void SchemaChanged(const TSourceSchemaOptions &schemaOptions);
    TSourceTableOptions *TableOptions() const { return m_tableOptions; }
    TSourceTableView *TableView() const { return m_view; }

protected:
    void CreateView() override;
    void DoLoadSessionOptions() override;
    void DoSaveSessionOptions() override;

private:
    TSourceTableOptions *m_tableOptions = nullptr;
    TSourceTableView *m_view = nullptr;
};
