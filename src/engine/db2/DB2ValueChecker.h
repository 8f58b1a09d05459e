#pragma once

#include "engine/TargetValueChecker.h"

// DB2: CHAR and VARCHAR count bytes (OCTETS) unless declared otherwise;
// the graphic types count characters.
class TDB2ValueChecker : public TTargetValueChecker
{
protected:
    TTargetColumnRule::TLengthUnit LengthUnit(const TTargetColumnRule &column) const override;

private:
    static bool CountsBytes(const TTargetColumnRule &column);
};
