#pragma once

#include "wizard/DataConvertController.h"

class TSchemaChoiceOptions;
class TSourceItemsController;
class TSourceSchemaController;

// A set of tables chosen from one schema: changing the schema or "Show
// Views" lists the schema's items again.
class TSchemaChoiceController : public TDataConvertController
{
public:
    TSchemaChoiceController();

    void SetOptions(TDataConvertModel *options) override;
    TSourceSchemaController *SchemaController() const { return m_schemaController; }
    TSourceItemsController *ItemsController() const { return m_itemsController; }

protected:
    void InitUIForSubControllers() override;
    // The grid lists the loaded schema's items before the items are ticked.
    void DoLoadSessionOptions() override { FillItemsFromOptions(); }

private:
    void SchemaChanged();
    void FillItemsFromOptions();

    TSchemaChoiceOptions *m_choiceOptions = nullptr;
    TSourceSchemaController *m_schemaController;
    TSourceItemsController *m_itemsController;
};
