#pragma once

#include "schema/KindTypeRules.h"

// SQLite's type tables; as a source, a declared varchar of 256 or more
// characters becomes a large object and a shorter one takes the target's
// catch-all type (SQLite keeps any length in it), and boolean defaults read 1
// or 0.
class TSqliteTypeRules : public TKindTypeRules
{
public:
    const TNameValueList *ToCommonTable() const override;
    const TNameValueList *FromCommonTable() const override;
    const TNameValueList *DataSetTypeTable() const override;
    QString CommonType(const QString &type, const QString &base, QString &suffix) const override;
    QString SourceDefault(const QString &type, const QString &value) const override;
};
