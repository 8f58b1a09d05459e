#pragma once

#include "schema/KindTypeRules.h"

// dBASE files: only the field types of query sources have target types.
class TDBFTypeRules : public TKindTypeRules
{
public:
    const TNameValueList *DataSetTypeTable() const override;
};
