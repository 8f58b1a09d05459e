/*
 * Checks the messages a connection throws when an ODBC part is absent: the driver manager library,
 * a driver name that is not registered, and a registered driver whose library file does not exist.
 * connectError opens a connection and returns its DbException message, or the text "connected" so
 * that an unexpected success shows up in the failed check. The driver-manager test runs itself
 * again in a child process, with a marker variable set and LB_ODBC_LIBRARY aimed at a path that
 * does not exist. That child also opens SQLite, to show that other providers still work. The last
 * test points ODBCSYSINI at a temporary folder with its own odbcinst.ini and restores the variable
 * afterwards.
 */
#include "TestServers.h"
#include "db/access/DbConnection.h"
#include "db/access/DbException.h"
#include "db/access/DbQuery.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

// What a user reads when the ODBC pieces are missing: the message names the
// missing piece and says how to install and register it.
namespace {

// Set only in the child process; its presence selects the child branch of the driver-manager test.
const char *kChildMarker = "LB_TEST_MISSING_DRIVER_MANAGER";

QString connectError(const QString &connectString)
{
    TDbConnection connection;
    connection.setProviderName(QStringLiteral("ODBC"));
    connection.setConnectString(connectString);
    try {
        connection.open();
    } catch (const DbException &error) {
        // A failed open must leave the connection closed.
        EXPECT_FALSE(connection.connected());
        return error.message();
    }
    return QStringLiteral("connected");
}

TEST(OdbcInstallMessageTest, MissingDriverManagerSaysWhatToInstallAndSqliteStillWorks)
{
    if (qEnvironmentVariableIsEmpty(kChildMarker)) {
        // The driver manager is loaded once per process: run this test again
        // in a child that points it at a library that does not exist.
        QProcess child;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QString::fromLatin1(kChildMarker), QStringLiteral("1"));
        environment.insert(QStringLiteral("LB_ODBC_LIBRARY"), QStringLiteral("/nonexistent/libodbc-missing.so"));
        child.setProcessEnvironment(environment);
        // The filter's trailing wildcard matches only this test, so the child runs this one test
        // and nothing else.
        child.start(QCoreApplication::applicationFilePath(),
                    {QStringLiteral("--gtest_filter=OdbcInstallMessageTest.MissingDriverManager*")});
        ASSERT_TRUE(child.waitForFinished(60000));
        const QString output = QString::fromLocal8Bit(child.readAllStandardOutput() + child.readAllStandardError());
        EXPECT_EQ(child.exitCode(), 0) << output.toStdString();
        // An exit code of 0 would also come from a filter that matched nothing; the "1 test"
        // passed line proves the test ran in the child and passed.
        EXPECT_TRUE(output.contains(QStringLiteral("[  PASSED  ] 1 test"))) << output.toStdString();
        return;
    }
    const QString message = connectError(QStringLiteral("DRIVER={PostgreSQL Unicode};SERVER=localhost"));
    EXPECT_TRUE(message.contains(QStringLiteral("ODBC driver manager could not be loaded"))) << message.toStdString();
    EXPECT_TRUE(message.contains(QStringLiteral("apt-get install unixodbc"))) << message.toStdString();

    // SQLite is opened in the same process after the driver manager failed to load, so that
    // failure must not block a provider that does not go through ODBC.
    QTemporaryDir folder;
    TDbConnection sqlite;
    sqlite.setProviderName(QStringLiteral("SQLite"));
    sqlite.setDatabase(folder.filePath(QStringLiteral("still.db")));
    sqlite.open();
    TDbQuery query(&sqlite);
    query.setSql(QStringLiteral("select 40 + 2"));
    query.open();
    EXPECT_EQ(query.toInt64(0), 42);
}

TEST(OdbcInstallMessageTest, UnregisteredDriverIsNamedWithHowToRegisterIt)
{
    const QString message = connectError(QStringLiteral("DRIVER={Lumenbridge No Such Driver};DATABASE=x"));
    EXPECT_TRUE(message.contains(QStringLiteral("ODBC driver \"Lumenbridge No Such Driver\" is not installed or not registered")))
        << message.toStdString();
    EXPECT_TRUE(message.contains(QStringLiteral("odbcinst -i -d"))) << message.toStdString();
    EXPECT_TRUE(message.contains(QStringLiteral("config.ini"))) << message.toStdString();
}

TEST(OdbcInstallMessageTest, RegisteredDriverWhoseLibraryIsMissingIsNamed)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    QFile ini(folder.filePath(QStringLiteral("odbcinst.ini")));
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    ini.write("[Ghost Driver]\nDriver=/nonexistent/libghostodbc.so\n");
    ini.close();
    // The temporary QFile is opened and destroyed within one statement, which leaves an empty
    // odbc.ini beside odbcinst.ini.
    QFile(folder.filePath(QStringLiteral("odbc.ini"))).open(QIODevice::WriteOnly);

    // qgetenv returns a null array when the variable is unset, so the restore below can tell unset
    // apart from set-to-empty and put back the exact state from before.
    const QByteArray saved = qgetenv("ODBCSYSINI");
    qputenv("ODBCSYSINI", folder.path().toLocal8Bit());
    TDbConnection connection;
    connection.setProviderName(QStringLiteral("PostgreSQL"));
    connection.setConnectString(QStringLiteral("DRIVER={Ghost Driver};SERVER=localhost"));
    QString message;
    try {
        connection.open();
    } catch (const DbException &error) {
        message = error.message();
    }
    if (saved.isNull())
        qunsetenv("ODBCSYSINI");
    else
        qputenv("ODBCSYSINI", saved);
    // If open did not throw, message stays empty and both checks fail.
    EXPECT_TRUE(message.contains(QStringLiteral("ODBC driver \"Ghost Driver\" is not installed"))) << message.toStdString();
    EXPECT_TRUE(message.contains(QStringLiteral("apt-get install odbc-postgresql"))) << message.toStdString();
}

} // namespace
