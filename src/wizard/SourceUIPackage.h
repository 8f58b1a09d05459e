#pragma once

#include "wizard/UIPackage.h"

// Base of the bundles of one source item.
class TSourceUIPackage : public TPartUIPackage
{
};
