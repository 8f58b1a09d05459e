#pragma once

#include "db/access/DbProviderProfile.h"

// Oracle through the Oracle ODBC driver: the server as a TNS alias or an
// Easy Connect text.
class TOdbcOracleProfile : public TDbProviderProfile
{
public:
    QString name() const override;
    QString defaultOdbcDriver() const override;
    void appendConnectPairs(QString &text, const TDbConnectionSettings &settings) const override;
    QString installHint() const override;
    bool servesDriverFile(const QString &lowerFileName) const override;
    TDbArrayProfile arrayProfile() const override;
};
