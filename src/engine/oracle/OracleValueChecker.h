#pragma once

#include "engine/TargetValueChecker.h"

// Oracle: an empty text is NULL; VARCHAR2 and CHAR count bytes unless
// declared with CHAR, the national types count characters; dates from
// 4712 BC to 9999 AD.
class TOracleValueChecker : public TTargetValueChecker
{
public:
    bool IsNullValue(const TDbValue &value) const override;

protected:
    qsizetype TextLength(const TTargetColumnRule &column, const QString &text) const override;
    QString LengthUnitName(const TTargetColumnRule &column) const override;
    int MinYear() const override { return -4712; }

private:
    static bool CountsBytes(const TTargetColumnRule &column);
};
