#pragma once

#include "wizard/SourceSchemaUIPackage.h"
#include "wizard/SourceTableUIPackage.h"
#include "wizard/SourceUIPackage.h"

// One source table: a schema part and a table part.
class TTableSourceUIPackage : public TSourceUIPackage
{
public:
    void BindControls(QWidget *page) override;

    TSourceSchemaUIPackage SourceSchemaUIPackage;
    TSourceTableUIPackage SourceTableUIPackage;
};
