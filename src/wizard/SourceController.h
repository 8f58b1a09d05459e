#pragma once

#include "wizard/DataConvertController.h"

// Base of the controllers of one source item.
class TSourceController : public TDataConvertController
{
public:
    virtual void SetSourceItem(const QString &name) = 0;
};
