#pragma once

#include "wizard/ItemMapUIPackage.h"

// The item map of the kinds that map one item to one item: no page, so
// nothing to bind.
class TNullItemMapUIPackage : public TItemMapUIPackage
{
public:
    void BindControls(QWidget *) override {}
};
