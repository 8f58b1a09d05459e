#pragma once

#include "schema/KindTypeRules.h"

// Access's type tables; as a target, every numeric type is a plain numeric and
// text of 256 or more characters a longchar.
class TAccessTypeRules : public TKindTypeRules
{
public:
    const TNameValueList *ToCommonTable() const override;
    const TNameValueList *FromCommonTable() const override;
    const TNameValueList *DataSetTypeTable() const override;
    QString FitLength(const QString &type, int length, bool hasLength) const override;
};
