#pragma once

#include "wizard/DataConvertController.h"

class TSourceSchemaOptions;
class TSourceSchemaView;

// Edits a source schema group: the schema and the "Show Views" flag.
class TSourceSchemaController : public TDataConvertController
{
public:
    void SetOptions(TDataConvertModel *options) override;
    TSourceSchemaOptions *SchemaOptions() const { return m_schemaOptions; }
    TSourceSchemaView *SchemaView() const { return m_view; }

protected:
    void CreateView() override;
    void DoLoadSessionOptions() override;
    void DoSaveSessionOptions() override;

private:
    TSourceSchemaOptions *m_schemaOptions = nullptr;
    TSourceSchemaView *m_view = nullptr;
};
