#pragma once

#include "db/access/DbProviderProfile.h"

// Any database behind an ODBC data source name (provider "ODBC"): the
// connection string names the data source instead of a driver.
class TOdbcDsnProfile : public TDbProviderProfile
{
public:
    QString name() const override;
    QString connectStringStart(const QString &odbcDriver, const TDbConnectionSettings &settings) const override;
};
