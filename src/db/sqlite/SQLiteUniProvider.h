#pragma once

#include "db/UniProvider.h"

// The SQLite provider: the access layer's embedded driver on a database file.
class TSQLiteUniProvider : public TUniProvider
{
public:
    using TUniProvider::TUniProvider;

    QString GetProviderName() const override { return QStringLiteral("SQLite"); }
};
