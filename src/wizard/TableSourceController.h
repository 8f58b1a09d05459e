#pragma once

#include "wizard/SourceController.h"

class TSourceSchemaController;
class TSourceTableController;
class TTableSourceOptions;

// One source table: the table list follows the schema; choosing a table
// re-reads the source's field names and sample rows.
class TTableSourceController : public TSourceController
{
public:
    TTableSourceController();

    void SetOptions(TDataConvertModel *options) override;
    void SetSourceItem(const QString &name) override;

    TSourceSchemaController *SchemaController() const { return m_schemaController; }
    TSourceTableController *TableController() const { return m_tableController; }

protected:
    void InitUIForSubControllers() override;

private:
    void SchemaChanged();
    void TableChanged(QObject *sender);

    TTableSourceOptions *m_tableSourceOptions = nullptr;
    TSourceSchemaController *m_schemaController;
    TSourceTableController *m_tableController;
};
