#include "db/access/odbc/OdbcPostgreSQLProfile.h"

#include "db/access/DbConnectionSettings.h"
#include "db/access/DbQuery.h"


QString TOdbcPostgreSQLProfile::name() const
{
    return QStringLiteral("PostgreSQL");
}

QStringList TOdbcPostgreSQLProfile::otherSpellings() const
{
    return {QStringLiteral("postgres")};
}

QString TOdbcPostgreSQLProfile::defaultOdbcDriver() const
{
    return QStringLiteral("PostgreSQL Unicode");
}

void TOdbcPostgreSQLProfile::appendConnectPairs(QString &text, const TDbConnectionSettings &settings) const
{
    appendPair(text, QStringLiteral("SERVER"), settings.server);
    appendPair(text, QStringLiteral("PORT"), portText(settings.port));
    appendPair(text, QStringLiteral("DATABASE"), settings.database);
    // Statement-level rollback: a failing statement inside a transaction
    // is undone alone and the transaction stays usable, whatever a user's
    // odbc.ini says. The bulk writer relies on it.
    text += QStringLiteral("Protocol=7.4-2;");
    // Booleans as SQL_BIT, not as the texts "1"/"0".
    text += QStringLiteral("BoolsAsChar=0;");
    // Rows of a parameter array sent per round trip (and undone together).
    text += QStringLiteral("BatchSize=1000;");
}

QString TOdbcPostgreSQLProfile::installHint() const
{
    return QStringLiteral("Install psqlODBC (Debian/Ubuntu: apt-get install odbc-postgresql)");
}

bool TOdbcPostgreSQLProfile::servesDriverFile(const QString &lowerFileName) const
{
    return lowerFileName.contains(QLatin1String("psqlodbc"));
}

TDbArrayProfile TOdbcPostgreSQLProfile::arrayProfile() const
{
    // The driver sends an array in batches of BatchSize rows. A failing
    // row undoes its batch, and inside a transaction it also takes back
    // batches it had reported as done: only an array of one batch has a
    // status that can be trusted (all or nothing).
    TDbArrayProfile profile;
    profile.realArrays = true;
    profile.statusKind = TDbArrayProfile::skPerBatch;
    profile.failureKeepsEarlierRows = false;
    profile.maxArraySize = 100;
    return profile;
}

QString TOdbcPostgreSQLProfile::streamingConnectPairs(int fetchRows) const
{
    // Without declare/fetch psqlODBC reads the whole result into the client.
    // Its cursor ends with the transaction, hence a connection of its own.
    return QStringLiteral("UseDeclareFetch=1;Fetch=%1;").arg(fetchRows);
}

void TOdbcPostgreSQLProfile::adoptSessionOf(TDbConnection &logon, TDbConnection &own) const
{
    TDbQuery show(&logon);
    show.setParamCheck(false);
    show.setSql(QStringLiteral("select current_setting('search_path')"));
    show.open();
    const QString searchPath = show.active() && !show.eof() ? show.text(0) : QString();
    show.close();
    if (searchPath.isEmpty())
        return;
    TDbQuery set(&own);
    set.setSql(QStringLiteral("select set_config('search_path', :path, false)"));
    set.paramByName(QStringLiteral("path")).setWideText(searchPath);
    set.open();
}
