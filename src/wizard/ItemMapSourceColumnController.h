#pragma once

#include "wizard/DataConvertController.h"

// The source column of the many-to-many item map: the source items, one per
// row of the grid.
class TItemMapSourceColumnController : public TDataConvertController
{
public:
    // One row per chosen item of the session's source set; true when the
    // rows changed (the same items in the same order keep their rows).
    virtual bool FillFromSource() = 0;
};
