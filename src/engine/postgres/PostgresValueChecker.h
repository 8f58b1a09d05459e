#pragma once

#include "engine/TargetValueChecker.h"

// PostgreSQL: lengths in characters; a text too long only by trailing
// blanks is stored cut; timestamps from 4713 BC to 294276 AD.
class TPostgresValueChecker : public TTargetValueChecker
{
protected:
    bool CutsTrailingBlanks() const override { return true; }
    int MinYear() const override { return -4712; }
    int MaxYear() const override { return 294276; }
};
