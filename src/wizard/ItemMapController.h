#pragma once

#include "wizard/DataConvertController.h"

// The item map of a session: which source item goes to which destination
// item. The kinds decide what that takes (TNullItemMapController,
// TNToNItemMapController); this base does nothing.
class TItemMapController : public TDataConvertController
{
public:
    // The chosen source items changed.
    virtual void SourceChanged() {}
    // The destination container changed.
    virtual void DestChanged() {}
    // A run has ended (also after a failure).
    virtual void AfterConvert() {}
};
