#pragma once

#include "app/RttiUtil.h"
#include "db/DBHelper.h"

// Dialects for the kinds the engine tests write into, until those kinds
// ship their own classes: double-quoted names, no text-to-date function.
class TEngineTestHelper : public TDBHelper
{
public:
    QString QuoteName(const QString &name) const override { return DoubleQuoteName(name); }
    bool HasStringToDateFunction() const override { return false; }
    QString LimitRows(const QString &sql, int count) const override
    {
        return sql + QStringLiteral(" limit %1").arg(count);
    }
};

inline void RegisterEngineTestKinds()
{
    for (const char *name : {"USqliteDBHelper.TSqliteDBHelper", "UPostgresDBHelper.TPostgresDBHelper"}) {
        if (!TRttiUtil::IsRegistered(QString::fromLatin1(name)))
            TRttiUtil::RegisterType<TEngineTestHelper>(QString::fromLatin1(name));
    }
}
