#pragma once

#include "db/UniProvider.h"

// The PostgreSQL provider: the server is reached through its ODBC driver.
class TPostgreSQLUniProvider : public TUniProvider
{
public:
    using TUniProvider::TUniProvider;

    QString GetProviderName() const override { return QStringLiteral("PostgreSQL"); }
};
