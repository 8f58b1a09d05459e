#pragma once

#include "db/UniProvider.h"

// The Oracle provider: Oracle is reached through the Oracle ODBC driver of
// an Oracle client installation.
class TOracleUniProvider : public TUniProvider
{
public:
    using TUniProvider::TUniProvider;

    QString GetProviderName() const override { return QStringLiteral("Oracle"); }
};
