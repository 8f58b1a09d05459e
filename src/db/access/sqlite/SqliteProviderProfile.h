#pragma once

#include "db/access/DbProviderProfile.h"

// SQLite: the embedded driver of its own, the Database property being the
// file; through ODBC, sqliteodbc.
class TSqliteProviderProfile : public TDbProviderProfile
{
public:
    QString name() const override;
    QString accessDriver() const override;
    QString defaultOdbcDriver() const override;
    QString installHint() const override;
    bool servesDriverFile(const QString &lowerFileName) const override;
    TDbArrayProfile arrayProfile() const override;
};
