#pragma once

#include "engine/TargetValueChecker.h"

// DB2: CHAR and VARCHAR count bytes (OCTETS) unless declared otherwise;
// the graphic types count characters.
class TDB2ValueChecker : public TTargetValueChecker
{
public:
    // The unit of a text column's length is settled here, once.
    TTargetColumnRule ColumnRule(const QString &name, const QString &declaredType, bool notNull, bool primaryKey,
                                 int primaryKeyColumns) const override;

private:
    static bool CountsBytes(const TTargetColumnRule &column);
};
