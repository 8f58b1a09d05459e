#pragma once

#include "schema/KindTypeRules.h"

// DB2's type tables; as a source, the DB2 types the table does not list keep
// their values whole (XML, DECFLOAT, binary character types, distinct types
// the dictionary could not resolve); as a target, long varchar types become
// clob, decimals beyond 31 digits double, and long types take no index.
class TDB2TypeRules : public TKindTypeRules
{
public:
    const TNameValueList *ToCommonTable() const override;
    const TNameValueList *FromCommonTable() const override;
    const TNameValueList *DataSetTypeTable() const override;
    QString CommonType(const QString &type, const QString &base, QString &suffix) const override;
    QString FitLength(const QString &type, int length, bool hasLength) const override;
    QString AdjustMappedType(const QString &type) const override;
    bool IsLargeObjectIndexType(const QString &type) const override;

private:
    QString UnlistedCommonType(const QString &type, const QString &base, QString &suffix) const;
};
