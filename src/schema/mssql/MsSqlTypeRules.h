#pragma once

#include "schema/KindTypeRules.h"

// SQL Server's type tables; as a source, decimal(18,0) is a bigint; as a
// target, long varchar types become (MAX) types, which SQL Server 2000 and
// older know as text, ntext and image; key columns take no default and (MAX)
// columns no index.
class TMsSqlTypeRules : public TKindTypeRules
{
public:
    const TNameValueList *ToCommonTable() const override;
    const TNameValueList *FromCommonTable() const override;
    const TNameValueList *DataSetTypeTable() const override;
    QString CommonType(const QString &type, const QString &base, QString &suffix) const override;
    QString FitLength(const QString &type, int length, bool hasLength) const override;
    QString AdjustSameKind(const QString &type, int serverMajorVersion) const override;
    QString AdjustForServerVersion(const QString &type, int serverMajorVersion) const override;
    QString DestDefault(const TTableInfo &info, const QString &field, const QString &value) const override;
    bool IsLargeObjectIndexType(const QString &type) const override;
};
