// The program itself on the sample database of examples/: the many-to-many
// example session with its own logon sections, into a new SQLite database
// and into the PostgreSQL test server; and the bad inputs of a kind pair
// chosen by the session file, each a clear message and nothing reported
// as done.
#include "app/MyIniFile.h"
#include "db/access/DbConnection.h"
#include "db/access/DbProviderMap.h"
#include "db/access/DbQuery.h"
#include "db_access/TestServers.h"
#include "support/QStringPrinter.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QUuid>
#include <gtest/gtest.h>

namespace {

// The tables that the sample database script creates and that the example session copies.
const QStringList kTables = {"customers", "products", "orders", "order_lines", "shipments"};
// The first field of each planted bad row, per table.
const QMap<QString, QString> kPlanted = {
    {"customers", "3"}, {"orders", "102"}, {"order_lines", "102"}, {"shipments", "501"}};

// __FILE__ may be a relative path depending on the build. A relative path is resolved against the
// parent of the executable's folder. examples/ sits two levels above this file's folder.
QString ExamplesFolder()
{
    const QString here = QString::fromUtf8(__FILE__);
    const QString file = QDir::isAbsolutePath(here) ? here : QCoreApplication::applicationDirPath() + "/../" + here;
    return QDir::cleanPath(QFileInfo(file).dir().filePath("../../examples"));
}

int CountRows(TDbConnection &connection, const QString &table)
{
    TDbQuery query(&connection);
    // Double quotes make the name a quoted identifier, so it is matched exactly as written.
    query.setSql("select count(*) from \"" + table + "\"");
    query.open();
    return query.text(0).toInt();
}

class SampleDatabaseExecutableTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(Home.isValid());
        // The fake home holds the program's config folder, so the child process reads and writes
        // no real user settings.
        ASSERT_TRUE(QDir().mkpath(Home.filePath("config/Lumenbridge")));
        Source = Home.filePath("shop.db");
        QProcess script;
        // The sample database comes from the example's own script, run with bash and given up to
        // 60 s. A nonzero exit shows the script's stderr.
        script.start("bash", {ExamplesFolder() + "/create-sample-db.sh", Source});
        ASSERT_TRUE(script.waitForFinished(60000));
        ASSERT_EQ(script.exitCode(), 0) << script.readAllStandardError().toStdString();
    }

    // The example's file with the source and the target logon sections
    // pointed at this test's databases.
    QString Session(const QMap<QString, QString> &source, const QMap<QString, QString> &target)
    {
        const QString file = Home.filePath("shop.ula");
        // QFile::copy fails when the target exists, so the earlier copy is removed first.
        QFile::remove(file);
        EXPECT_TRUE(QFile::copy(ExamplesFolder() + "/sessions/shop-to-sqlite.ula", file));
        // The copy can carry the example's permissions; owner read and write let the section edits
        // below succeed.
        QFile::setPermissions(file, QFile::ReadOwner | QFile::WriteOwner);
        TMyIniFile ini(file);
        // Both logon sections are rebuilt from the maps alone, so no key of the example's own
        // logon is left behind.
        ini.EraseSection("SourceDB");
        ini.EraseSection("TargetDB");
        for (auto it = source.cbegin(); it != source.cend(); ++it)
            ini.WriteString("SourceDB", it.key(), it.value());
        for (auto it = target.cbegin(); it != target.cend(); ++it)
            ini.WriteString("TargetDB", it.key(), it.value());
        return file;
    }

    QMap<QString, QString> SqliteSection(const QString &database) const
    {
        return {{"DBType", "Sqlite"}, {"Database", database}};
    }

    QMap<QString, QString> PostgresSection(const QString &port) const
    {
        return {{"DBType", "Postgres"}, {"Server", TTestServers::value("LB_PG_HOST")}, {"Port", port},
                {"Database", TTestServers::value("LB_PG_DATABASE")}, {"Username", TTestServers::value("LB_PG_USER")},
                {"Password", TTestServers::value("LB_PG_PASSWORD")}, {"PasswordEncrypted", "0"}};
    }

    int Run(const QString &session) { return Run(session, {}); }

    int Run(const QString &session, const QStringList &extraArguments)
    {
        QProcess process;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // HOME and XDG_CONFIG_HOME point into the temporary folder, so config and the rejected-row
        // files under Documents/ stay inside it.
        environment.insert("HOME", Home.path());
        environment.insert("XDG_CONFIG_HOME", Home.filePath("config"));
        // Without these variables the child process gets no display to connect to.
        for (const char *name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
            environment.remove(name);
        process.setProcessEnvironment(environment);
        process.start(LB_EXECUTABLE, QStringList{"session=" + session, "logfile=" + Log()} + extraArguments);
        EXPECT_TRUE(process.waitForFinished(120000));
        // Out and Err keep the last run's output for the checks that follow.
        Out = QString::fromUtf8(process.readAllStandardOutput());
        Err = QString::fromUtf8(process.readAllStandardError());
        return process.exitCode();
    }

    QString Log() const { return Home.filePath("run.log"); }
    QString LogText() const
    {
        QFile file(Log());
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }
    QString BadFile(const QString &table) const
    {
        return Home.filePath("Documents/Lumenbridge/" + table + "_bad.csv");
    }

    // Target rows per table = source rows less the planted one, and each
    // rejected-row file holds exactly that row.
    void CheckRowsAndRejects(TDbConnection &target)
    {
        TDbConnection source;
        source.setProviderName("SQLite");
        source.setDatabase(Source);
        source.open();
        for (const QString &table : kTables) {
            const int planted = kPlanted.contains(table) ? 1 : 0;
            EXPECT_EQ(CountRows(target, table), CountRows(source, table) - planted) << table.toStdString();
            QFile bad(BadFile(table));
            if (!planted) {
                EXPECT_FALSE(bad.exists()) << table.toStdString();
                continue;
            }
            ASSERT_TRUE(bad.open(QIODevice::ReadOnly)) << BadFile(table).toStdString();
            // The BOM is stripped before the split, and empty pieces are skipped, so a file
            // holding one row gives one line. Its first field is quoted, as in "3",.
            const QStringList lines = QString::fromUtf8(bad.readAll()).remove(QChar(0xFEFF)).split("\r\n", Qt::SkipEmptyParts);
            ASSERT_EQ(lines.size(), 1) << table.toStdString();
            EXPECT_TRUE(lines.first().startsWith("\"" + kPlanted.value(table) + "\",")) << lines.first().toStdString();
            // The summary on standard output names each rejected-row file.
            EXPECT_TRUE(Out.contains(BadFile(table))) << "the summary names " << BadFile(table).toStdString();
        }
    }

    QTemporaryDir Home;
    QString Source;
    QString Out;
    QString Err;
};

TEST_F(SampleDatabaseExecutableTest, ManyToManyIntoANewSqliteDatabase)
{
    const QString target = Home.filePath("copy.db");
    // The planted rows make the run end with code 2, not the success code.
    EXPECT_EQ(Run(Session(SqliteSection(Source), SqliteSection(target))), 2) << LogText().toStdString();
    TDbConnection connection;
    connection.setProviderName("SQLite");
    connection.setDatabase(target);
    connection.open();
    CheckRowsAndRejects(connection);
}

TEST_F(SampleDatabaseExecutableTest, ManyToManyIntoPostgres)
{
    LB_REQUIRE_SERVER_ENV((QStringList{"ODBCSYSINI", "LB_ODBC_PG_DRIVER", "LB_PG_HOST", "LB_PG_PORT", "LB_PG_DATABASE",
                                       "LB_PG_USER", "LB_PG_PASSWORD"}));
    // The child process reads the driver name from config.ini under the fake XDG config folder.
    // The next line sets it for this test process's own connection.
    TMyIniFile(Home.filePath("config/Lumenbridge/config.ini"))
        .WriteString("ODBC", "PostgreSQLDriver", TTestServers::value("LB_ODBC_PG_DRIVER"));
    TDbProviderMap::instance().setOdbcDriverName("PostgreSQL", TTestServers::value("LB_ODBC_PG_DRIVER"));
    TDbConnection connection;
    connection.setProviderName("PostgreSQL");
    connection.setServer(TTestServers::value("LB_PG_HOST"));
    connection.setPort(TTestServers::value("LB_PG_PORT").toInt());
    connection.setDatabase(TTestServers::value("LB_PG_DATABASE"));
    connection.setUsername(TTestServers::value("LB_PG_USER"));
    connection.setPassword(TTestServers::value("LB_PG_PASSWORD"));
    connection.open();
    // A schema of this test's own: the session's target schema.
    const QString schema = "lb_sample_" + QUuid::createUuid().toString(QUuid::Id128).left(12);
    TDbQuery create(&connection);
    create.setSql("create schema " + schema);
    create.execute();
    const QString session = Session(SqliteSection(Source), PostgresSection(TTestServers::value("LB_PG_PORT")));
    TMyIniFile(session).WriteString("Load", "DestSchema", schema);
    EXPECT_EQ(Run(session), 2) << LogText().toStdString();
    TDbQuery path(&connection);
    // CountRows uses unqualified names, so the search path has to point at the test schema.
    path.setSql("set search_path to " + schema);
    path.execute();
    CheckRowsAndRejects(connection);
    TDbQuery drop(&connection);
    drop.setSql("drop schema " + schema + " cascade");
    drop.execute();
}

TEST_F(SampleDatabaseExecutableTest, BadInputsStopWithAClearMessageAndNothingDone)
{
    const QString target = Home.filePath("copy.db");
    const QString readOnly = Home.filePath("read-only.db");
    {
        // An empty file, then read-only permissions, so the target database exists but cannot be
        // written.
        QFile file(readOnly);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    ASSERT_TRUE(QFile::setPermissions(readOnly, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
    // Listening on port 0 gets a free port. Closing it leaves a port with nothing behind it, so
    // the logon is refused.
    QTcpServer probe;
    ASSERT_TRUE(probe.listen(QHostAddress::LocalHost, 0));
    const QString closedPort = QString::number(probe.serverPort());
    probe.close();
    QMap<QString, QString> unknownKind = SqliteSection(target);
    // Every key is kept except the kind, so only the unknown kind makes this case fail. It is the
    // one case expected to exit with 3.
    unknownKind.insert("DBType", "Foxpro");
    struct
    {
        const char *Name;
        QMap<QString, QString> Source, Target;
        int ExitCode;
        const char *Message;
    } cases[] = {
        {"missing source file", SqliteSection(Home.filePath("missing.db")), SqliteSection(target), 1, "does not exist"},
        {"read-only target", SqliteSection(Source), SqliteSection(readOnly), 1, "read-only"},
        {"server down", SqliteSection(Source), PostgresSection(closedPort), 1, "Can not via ini login database"},
        {"unknown kind", SqliteSection(Source), unknownKind, 3, "Unknown database kind \"Foxpro\""},
    };
    for (const auto &c : cases) {
        QFile::remove(Log());
        Out.clear();
        const int code = Run(Session(c.Source, c.Target));
        EXPECT_EQ(code, c.ExitCode) << c.Name << "\n" << LogText().toStdString() << Err.toStdString();
        // Some messages go to the log and others to stderr, so either one may hold the text.
        EXPECT_TRUE(LogText().contains(c.Message) || Err.contains(c.Message))
            << c.Name << "\n" << LogText().toStdString() << Err.toStdString();
        EXPECT_FALSE(Out.contains("Success")) << c.Name << ": " << Out.toStdString();
        // A bad input must never create the missing source file or the target database.
        EXPECT_FALSE(QFile::exists(Home.filePath("missing.db"))) << c.Name;
        EXPECT_FALSE(QFile::exists(target)) << c.Name;
    }
}

TEST_F(SampleDatabaseExecutableTest, AMissingSourceFileGivenByParametersIsNeverCreated)
{
    const QString missing = Home.filePath("typo.db");
    // The parameters win over the session's sections: database= names a file that does not exist.
    const int code = Run(Session(SqliteSection(Source), SqliteSection(Home.filePath("copy.db"))),
                         {"source_dbtype=Sqlite", "dest_dbtype=Sqlite", "database=" + missing});
    EXPECT_EQ(code, 1) << LogText().toStdString() << Err.toStdString();
    EXPECT_TRUE(LogText().contains("does not exist")) << LogText().toStdString();
    EXPECT_FALSE(QFile::exists(missing));
}

} // namespace
