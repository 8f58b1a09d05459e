#pragma once

#include "wizard/DataConvertController.h"

// The fields column of the many-to-many item map: a field map per item.
class TItemMapFiledsConfigColumnController : public TDataConvertController
{
public:
    // A fresh proposal for the row's field map.
    virtual void AutoConfigure(int row) = 0;
    // AutoConfigure for every row.
    virtual void AutoConfigAll() = 0;
};
