#pragma once

#include "schema/KindTypeRules.h"

// MySQL's type tables; as a source, bit defaults read 1 or 0 and quoted
// integer defaults lose their quotes; as a target, long varchar types become
// text, enum types varchar, text and datetime columns take no default, several
// timestamps none at all, and blob and text columns no index.
class TMysqlTypeRules : public TKindTypeRules
{
public:
    const TNameValueList *ToCommonTable() const override;
    const TNameValueList *FromCommonTable() const override;
    const TNameValueList *DataSetTypeTable() const override;
    QString SourceDefault(const QString &type, const QString &value) const override;
    QString FitLength(const QString &type, int length, bool hasLength) const override;
    QString AdjustSameKind(const QString &type, int serverMajorVersion) const override;
    QString DestDefault(const TTableInfo &info, const QString &field, const QString &value) const override;
    void AfterDestDefaults(TTableInfo &info) const override;
    bool IsLargeObjectIndexType(const QString &type) const override;
};
