#pragma once

#include "wizard/DataConvertController.h"

// The item map of a session. This base edits nothing (the map of one item to
// one item needs no page); the many-to-many map brings its own controller.
class TItemMapController : public TDataConvertController
{
public:
    virtual void SourceChanged() {}
    virtual void DestChanged() {}
    // After a run the map shows each item's result.
    virtual void AfterRun() {}
};
