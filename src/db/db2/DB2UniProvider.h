#pragma once

#include "db/UniProvider.h"

// The DB2 provider: DB2 is reached through the IBM CLI/ODBC driver.
class TDB2UniProvider : public TUniProvider
{
public:
    using TUniProvider::TUniProvider;

    QString GetProviderName() const override { return QStringLiteral("DB2"); }
};
