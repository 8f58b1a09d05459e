#pragma once

#include "engine/TargetValueChecker.h"

// Oracle: an empty text is NULL; VARCHAR2 and CHAR count bytes unless
// declared with CHAR, the national types count characters; dates from
// 4712 BC to 9999 AD.
class TOracleValueChecker : public TTargetValueChecker
{
public:
    // The unit of a text column's length is settled here, once.
    TTargetColumnRule ColumnRule(const QString &name, const QString &declaredType, bool notNull, bool primaryKey,
                                 int primaryKeyColumns) const override;

protected:
    bool ReadsEmptyTextAsNull() const override { return true; }
    int MinYear() const override { return -4712; }

private:
    static bool CountsBytes(const TTargetColumnRule &column);
};
