#pragma once

#include "schema/KindTypeRules.h"

// PostgreSQL's type tables and the catalog spellings of its ODBC driver; as a
// source, an unconstrained numeric stays one and sequence defaults of integer
// columns go; as a target, bytea takes no length and xml and json columns take
// no plain index.
class TPostgresTypeRules : public TKindTypeRules
{
public:
    const TNameValueList *ToCommonTable() const override;
    const TNameValueList *FromCommonTable() const override;
    const TNameValueList *DataSetTypeTable() const override;
    QString CommonType(const QString &type, const QString &base, QString &suffix) const override;
    QString SourceDefault(const QString &type, const QString &value) const override;
    QString FitLength(const QString &type, int length, bool hasLength) const override;
    QString AdjustSameKind(const QString &type, int serverMajorVersion) const override;
    bool IsLargeObjectIndexType(const QString &type) const override;
};
