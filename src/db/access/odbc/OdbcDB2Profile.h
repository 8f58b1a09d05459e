#pragma once

#include "db/access/DbProviderProfile.h"

// DB2 through the IBM CLI/ODBC driver: the database by name, on a host when
// one is given; CLI arrays are atomic (SQL_ATTR_PARAMOPT_ATOMIC).
class TOdbcDB2Profile : public TDbProviderProfile
{
public:
    QString name() const override;
    QString defaultOdbcDriver() const override;
    void appendConnectPairs(QString &text, const TDbConnectionSettings &settings) const override;
    QString installHint() const override;
    bool servesDriverFile(const QString &lowerFileName) const override;
    TDbArrayProfile arrayProfile() const override;
};
