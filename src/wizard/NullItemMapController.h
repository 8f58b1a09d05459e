#pragma once

#include "wizard/ItemMapController.h"

// The item map of the one-to-one and many-to-one kinds: there are no pairs
// to edit, so changes of the source or the target and runs leave it alone.
class TNullItemMapController : public TItemMapController
{
public:
    void SourceChanged() override {}
    void DestChanged() override {}
    void AfterConvert() override {}
};
