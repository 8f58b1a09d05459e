/*
 * Binds on one page the schema chooser and the item list that TSchemaChoiceController hands to its
 * two sub-controllers, and each part finds its own controls.
 */
#pragma once

#include "wizard/SourceItemsUIPackage.h"
#include "wizard/SourceSchemaUIPackage.h"

// A choice of items of one schema.
class TSchemaChoiceUIPackage : public TPartUIPackage
{
public:
    void BindControls(QWidget *page) override
    {
        SourceSchemaUIPackage.BindControls(page);
        SourceItemsUIPackage.BindControls(page);
    }

    TSourceSchemaUIPackage SourceSchemaUIPackage;
    TSourceItemsUIPackage SourceItemsUIPackage;
};
