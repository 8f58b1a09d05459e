#pragma once

#include "engine/TargetValueChecker.h"

// Oracle: an empty text is NULL; VARCHAR2 and CHAR count bytes unless
// declared with CHAR, the national types count characters; dates from
// 4712 BC to 9999 AD.
class TOracleValueChecker : public TTargetValueChecker
{
protected:
    TTargetColumnRule::TLengthUnit LengthUnit(const TTargetColumnRule &column) const override;
    bool ReadsEmptyTextAsNull() const override { return true; }
    int MinYear() const override { return -4712; }

private:
    static bool CountsBytes(const TTargetColumnRule &column);
};
