/*
 * Supplies what is needed to reach PostgreSQL through psqlODBC: the driver name and spellings,
 * connection options, an install hint, driver-file matching, array-execution limits,
 * streaming-cursor options and copying the logon connection's search_path to another connection.
 */
#pragma once

#include "db/access/DbProviderProfile.h"

// PostgreSQL through psqlODBC, with the options the writer relies on.
class TOdbcPostgreSQLProfile : public TDbProviderProfile
{
public:
    QString name() const override;
    QStringList otherSpellings() const override;
    QString defaultOdbcDriver() const override;
    void appendConnectPairs(QString &text, const TDbConnectionSettings &settings) const override;
    QString installHint() const override;
    bool servesDriverFile(const QString &lowerFileName) const override;
    TDbArrayProfile arrayProfile() const override;
    QString streamingConnectPairs(int fetchRows) const override;
    void adoptSessionOf(TDbConnection &logon, TDbConnection &own) const override;
};
