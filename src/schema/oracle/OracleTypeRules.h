#pragma once

#include "schema/KindTypeRules.h"

// Oracle's type tables; as a source, whole-number NUMBER types become bigint
// and timestamps lose their precision; as a target, long varchar2 types become
// large objects, RAW keeps at most 2000 bytes, and large objects take no
// index.
class TOracleTypeRules : public TKindTypeRules
{
public:
    const TNameValueList *ToCommonTable() const override;
    const TNameValueList *FromCommonTable() const override;
    const TNameValueList *DataSetTypeTable() const override;
    QString CommonType(const QString &type, const QString &base, QString &suffix) const override;
    QString FitLength(const QString &type, int length, bool hasLength) const override;
    QString AdjustSameKind(const QString &type, int serverMajorVersion) const override;
    bool IsLargeObjectIndexType(const QString &type) const override;
};
