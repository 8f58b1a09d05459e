// The kinds "Sqlite" and "Postgres" against their real databases: logon
// conventions, upserts and row limits run on the engine, catalog answers
// read from tables the test creates.
#include "app/AppException.h"
#include "app/MyIniFile.h"
#include "app/RttiUtil.h"
#include "db/KindNameUtil.h"
#include "db/UniSqlExecutor.h"
#include "db/access/DbConnection.h"
#include "db/access/DbProviderMap.h"
#include "db/access/DbQuery.h"
#include "db/postgres/PostgresDBClassInit.h"
#include "db/postgres/PostgresDBDictionary.h"
#include "db/postgres/PostgresDBHelper.h"
#include "db/postgres/PostgresDBLogonOption.h"
#include "db/sqlite/SqliteDBClassInit.h"
#include "db/sqlite/SqliteDBDictionary.h"
#include "db/sqlite/SqliteDBHelper.h"
#include "db/sqlite/SqliteDBLogonOption.h"
#include "db_access/TestServers.h"
#include "support/PostgresTestServer.h"

#include <QFile>
#include <QTemporaryDir>
#include <QUuid>
#include <gtest/gtest.h>

namespace {

// Logon parameters: the kind's prefixed name wins over the generic one.
TEST(SqlitePostgresLogon, ParametersFollowTheKindsConventions)
{
    // Each case lists the logon parameters and the path expected in Database; the third shows that
    // an empty prefixed value does not win but falls back to the generic "database=" entry.
    struct
    {
        QStringList Params;
        QString Database;
    } sqliteCases[] = {
        {{"sqlite_database=/data/a.db", "database=/data/b.db"}, "/data/a.db"},
        {{"database=/data/b.db"}, "/data/b.db"},
        {{"sqlite_database=", "database=/data/b.db"}, "/data/b.db"},
    };
    for (const auto &c : sqliteCases) {
        TSqliteDBLogonOption option;
        option.LoadFromParams(c.Params);
        // The joined parameters are streamed so a failing case names its own input.
        EXPECT_EQ(option.Database, c.Database) << c.Params.join(' ').toStdString();
        EXPECT_EQ(option.GetDBType(), "Sqlite");
    }

    // The first case shows the prefixed server beating "server=other" and an absent port coming
    // out as 5432; the second uses generic names only; the third shows postgres_port=7000 winning
    // over port=1 although listed after it, with the unset fields left empty.
    struct
    {
        QStringList Params;
        QString Server, Port, Database, Username, Password;
    } postgresCases[] = {
        {{"postgres_server=pg1", "server=other", "postgres_database=shop", "postgres_username=u",
          "postgres_password=p"},
         "pg1", "5432", "shop", "u", "p"},
        {{"server=pg2", "port=6543", "database=d", "username=v", "password=q"}, "pg2", "6543", "d", "v", "q"},
        {{"server=pg3", "port=1", "postgres_port=7000"}, "pg3", "7000", "", "", ""},
    };
    for (const auto &c : postgresCases) {
        TPostgresDBLogonOption option;
        option.LoadFromParams(c.Params);
        EXPECT_EQ(option.Server, c.Server);
        EXPECT_EQ(option.Port, c.Port);
        EXPECT_EQ(option.Database, c.Database);
        EXPECT_EQ(option.Username, c.Username);
        EXPECT_EQ(option.Password, c.Password);
        EXPECT_EQ(option.GetDBType(), "Postgres");
        // What the batch file writes reads back the same.
        TPostgresDBLogonOption again;
        // GetCmdLineParams yields space-separated name="value" pairs; stripping the quotes turns
        // each part back into an entry LoadFromParams accepts. Splitting on spaces works here
        // because no value in these cases holds a space.
        QStringList written;
        for (QString part : option.GetCmdLineParams().split(' ', Qt::SkipEmptyParts))
            written << part.remove('"');
        again.LoadFromParams(written);
        // The round trip is judged by the profile name each option computes for an empty
        // connection.
        EXPECT_EQ(again.GetProfileName(TDbConnection()), option.GetProfileName(TDbConnection()));
    }
}

// Writes a Postgres section and a Sqlite section into one session file, then checks that each
// section records its kind under DBType and that every field loads back unchanged.
TEST(SqlitePostgresLogon, IniSectionsRoundTripAndNameTheirKind)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString file = dir.filePath("session.uld");

    TPostgresDBLogonOption postgres;
    postgres.Server = "db.example";
    postgres.Port = "6000";
    postgres.Database = "shop";
    postgres.Username = "loader";
    // The apostrophe checks that a quote in a value survives writing and reading the ini file.
    postgres.Password = "sec'ret";
    // The password is compared after loading below, so saving it is switched on.
    postgres.SavePassword = true;
    postgres.SaveToIni(file, "TargetDB");
    TSqliteDBLogonOption sqlite;
    sqlite.Database = dir.filePath("source.db");
    sqlite.SaveToIni(file, "SourceDB");

    TMyIniFile ini(file);
    EXPECT_EQ(ini.ReadString("SourceDB", "DBType", ""), "Sqlite");
    EXPECT_EQ(ini.ReadString("TargetDB", "DBType", ""), "Postgres");

    TPostgresDBLogonOption postgresBack;
    postgresBack.LoadFromIni(file, "TargetDB");
    EXPECT_EQ(postgresBack.Server, postgres.Server);
    EXPECT_EQ(postgresBack.Port, postgres.Port);
    EXPECT_EQ(postgresBack.Database, postgres.Database);
    EXPECT_EQ(postgresBack.Username, postgres.Username);
    EXPECT_EQ(postgresBack.Password, postgres.Password);
    TSqliteDBLogonOption sqliteBack;
    sqliteBack.LoadFromIni(file, "SourceDB");
    EXPECT_EQ(sqliteBack.Database, sqlite.Database);

    // A section without a port uses the server's default port.
    ini.DeleteKey("TargetDB", "Port");
    // With the Port key deleted from the section, loading yields 5432.
    TPostgresDBLogonOption noPort;
    noPort.LoadFromIni(file, "TargetDB");
    EXPECT_EQ(noPort.Port, "5432");
}

// A Sqlite source path that does not exist is refused with a message naming the path and is not
// created by the check; the same path loaded as a target is accepted, and opening that connection
// creates the file.
TEST(SqlitePostgresLogon, AMissingSourceFileIsAnErrorAndNeverCreated)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString session = dir.filePath("session.uld");
    const QString missing = dir.filePath("missing.db");
    TSqliteDBLogonOption written;
    written.Database = missing;
    written.SaveToIni(session, "SourceDB");
    // The same option goes into both sections, so only the section it is loaded from decides
    // whether it is treated as source or target.
    written.SaveToIni(session, "TargetDB");

    TSqliteDBLogonOption source;
    source.LoadFromIni(session, "SourceDB");
    TDbConnection connection;
    try {
        source.AssignToConnection(connection);
        FAIL() << "a missing source file was accepted";
    } catch (const AppException &error) {
        EXPECT_TRUE(error.message().contains("does not exist")) << error.message().toStdString();
        EXPECT_TRUE(error.message().contains(missing));
    }
    // Checked after the exception, so creating the file while checking for it would fail here.
    EXPECT_FALSE(QFile::exists(missing));

    // The same file as a target is a new database.
    TSqliteDBLogonOption target;
    target.LoadFromIni(session, "TargetDB");
    TDbConnection targetConnection;
    // As in SetUp, the provider name is set before the option is assigned; the file appears only
    // once open() runs.
    targetConnection.setProviderName("SQLite");
    target.AssignToConnection(targetConnection);
    targetConnection.open();
    EXPECT_TRUE(QFile::exists(missing));
}

// A target file that nobody may write is refused when assigned, while the same file loaded as a
// source is accepted.
TEST(SqlitePostgresLogon, AReadOnlyTargetFileIsRefusedAtLogon)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString session = dir.filePath("session.uld");
    const QString file = dir.filePath("target.db");
    {
        // An empty file is created so the path exists before its permissions drop to read-only for
        // owner, group and others.
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    ASSERT_TRUE(QFile::setPermissions(file, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
    TSqliteDBLogonOption written;
    written.Database = file;
    written.SaveToIni(session, "TargetDB");
    written.SaveToIni(session, "SourceDB");

    TSqliteDBLogonOption target;
    target.LoadFromIni(session, "TargetDB");
    TDbConnection connection;
    try {
        target.AssignToConnection(connection);
        FAIL() << "a read-only target was accepted";
    } catch (const AppException &error) {
        EXPECT_TRUE(error.message().contains("read-only")) << error.message().toStdString();
    }
    // Reading from it is fine.
    TSqliteDBLogonOption source;
    source.LoadFromIni(session, "SourceDB");
    // The connection that the refused target left behind is reused for the source assignment.
    EXPECT_NO_THROW(source.AssignToConnection(connection));
}

// Letters, zero, a value above 65535 and a number with a space inside each make AssignToConnection
// throw.
TEST(SqlitePostgresLogon, APortThatIsNoNumberIsRefused)
{
    for (const char *port : {"abc", "0", "70000", "54 32"}) {
        TPostgresDBLogonOption option;
        option.Server = "localhost";
        option.Port = port;
        TDbConnection connection;
        EXPECT_THROW(option.AssignToConnection(connection), AppException) << port;
    }
}

// One database side of either kind: a connection and a namespace of the
// test's own (a fresh file, or a fresh schema on the server).
struct TKindSide
{
    // IsPostgres compares against "Postgres", so any other value takes the SQLite path.
    QString Kind;
};

class SqlitePostgresSide : public ::testing::TestWithParam<TKindSide>
{
protected:
    // Both kinds are registered on every run. Postgres needs the server variables and gets a fresh
    // schema on that server, while SQLite gets a fresh file in the test's temporary folder and
    // leaves Schema empty.
    void SetUp() override
    {
        // The dictionaries create their helpers by provider name.
        RegisterPostgresDBClasses();
        RegisterSqliteDBClasses();
        if (IsPostgres()) {
            LB_REQUIRE_SERVER_ENV((PostgresTestServer::Variables()));
            // The ODBC driver name for the PostgreSQL provider comes from the environment and is
            // set before the connection is opened.
            TDbProviderMap::instance().setOdbcDriverName("PostgreSQL", TTestServers::value("LB_ODBC_PG_DRIVER"));
            TPostgresDBLogonOption option;
            option.LoadFromParams({"postgres_server=" + TTestServers::value("LB_PG_HOST"),
                                   "postgres_port=" + TTestServers::value("LB_PG_PORT"),
                                   "postgres_database=" + TTestServers::value("LB_PG_DATABASE"),
                                   "postgres_username=" + TTestServers::value("LB_PG_USER"),
                                   "postgres_password=" + TTestServers::value("LB_PG_PASSWORD")});
            Connection.setProviderName("PostgreSQL");
            option.AssignToConnection(Connection);
            Connection.open();
            // Id128 gives 32 hex digits without braces or hyphens; the first 12 make a schema name
            // unlikely to clash with other runs. Executor must have its connection before the
            // create statement runs.
            Schema = "lb_kind_" + QUuid::createUuid().toString(QUuid::Id128).left(12);
            Executor.SetConnection(&Connection);
            Executor.Execute("create schema " + Schema);
            Helper = std::make_unique<TPostgresDBHelper>();
            Dictionary = std::make_unique<TPostgresDBDictionary>();
        } else {
            ASSERT_TRUE(Dir.isValid());
            TSqliteDBLogonOption option;
            option.Database = Dir.filePath("kind.db");
            Connection.setProviderName("SQLite");
            option.AssignToConnection(Connection);
            Connection.open();
            Executor.SetConnection(&Connection);
            Helper = std::make_unique<TSqliteDBHelper>();
            Dictionary = std::make_unique<TSqliteDBDictionary>();
        }
        // The dictionary is bound to the connection only after the chosen branch has opened it.
        Dictionary->SetConnection(&Connection);
    }

    void TearDown() override
    {
        // Only the Postgres schema needs dropping; cascade removes the tables and views the test
        // made in it. A failed SetUp that never connected or named a schema drops nothing.
        if (IsPostgres() && Connection.connected() && !Schema.isEmpty())
            Executor.Execute("drop schema if exists " + Schema + " cascade");
    }

    bool IsPostgres() const { return GetParam().Kind == "Postgres"; }
    // For SQLite, Schema is empty, so the name is qualified with an empty schema.
    QString Table(const QString &name) const { return Helper->QualifiedName(Schema, name); }

    // Runs the query with parameter checking off and returns each row as its field texts joined by
    // '|'; a NULL field shows as an empty text, as "3||" in the upsert test relies on.
    QStringList Rows(const QString &sql)
    {
        TDbQuery query(&Connection);
        query.setParamCheck(false);
        query.setSql(sql);
        query.open();
        QStringList rows;
        for (; !query.eof(); query.next()) {
            QStringList values;
            for (int i = 0; i < query.fieldCount(); ++i)
                values << query.text(i);
            rows << values.join('|');
        }
        return rows;
    }

    // Members are destroyed in reverse order, so Connection closes the SQLite file before Dir
    // removes the temporary folder.
    QTemporaryDir Dir;
    TDbConnection Connection;
    TUniSqlExecutor Executor;
    std::unique_ptr<TDBHelper> Helper;
    std::unique_ptr<TDBDictionary> Dictionary;
    QString Schema; // empty for SQLite: its one schema
};

TEST_P(SqlitePostgresSide, UpsertUpdatesMatchedKeysAndInsertsNewOnes)
{
    // The table starts with one row keyed 1, so the first statement below hits an existing key.
    Executor.Execute("create table " + Table("items") + " (id integer primary key, name varchar(20), qty integer)");
    Executor.Execute("insert into " + Table("items") + " values (1, 'old', 1)");
    struct
    {
        QStringList Values;
        QStringList Fields;
        QString Key;
    } statements[] = {
        {{"1", "'new'", "5"}, {"id", "name", "qty"}, "id"},   // matched: updated
        {{"'it''s'", "7", "2"}, {"name", "qty", "id"}, "id"}, // new key, key listed last
        {{"3"}, {"id"}, "id"},                                // key only: inserted
        {{"3"}, {"id"}, "id"},                                // key only, matched: left alone
    };
    // Values are already SQL literals (quoted strings, doubled apostrophes) in the order of their
    // field list; the key names the column matched on. Traced: id 1 is updated to new/5, id 2 is
    // inserted with the key listed last, id 3 is inserted with NULL name and qty, and the repeated
    // id 3 changes nothing.
    for (const auto &s : statements)
        Executor.Execute(Helper->BuildMergeStatement(Schema, "items", s.Values, s.Fields, s.Key));
    EXPECT_EQ(Rows("select id, name, qty from " + Table("items") + " order by id"),
              (QStringList{"1|new|5", "2|it's|7", "3||"}));
    // A key that is not among the fields, and a value count that differs from the field count, are
    // each rejected while the statement is built.
    EXPECT_THROW(Helper->BuildMergeStatement(Schema, "items", {"1"}, {"id"}, "name"), AppException);
    EXPECT_THROW(Helper->BuildMergeStatement(Schema, "items", {"1", "2"}, {"id"}, "id"), AppException);
}

TEST_P(SqlitePostgresSide, LimitRowsAndTheTestQueryRunOnTheEngine)
{
    Executor.Execute("create table " + Table("numbers") + " (n integer)");
    for (int i = 0; i < 7; ++i)
        Executor.Execute("insert into " + Table("numbers") + " values (" + QString::number(i) + ")");
    // Seven rows, numbered 0 to 6; each limit should return min(limit, 7) rows, so 10 still
    // returns 7.
    for (int limit : {1, 3, 7, 10})
        EXPECT_EQ(Rows(Helper->LimitRows("select n from " + Table("numbers") + " where n >= 0 order by n", limit)).size(),
                  std::min(limit, 7));
    // The test query must return exactly one row on either engine, and both quote names with
    // double quotes, keeping the inner space.
    EXPECT_EQ(Rows(Helper->GetTestQuery()).size(), 1);
    EXPECT_EQ(Helper->QuoteName("Order Lines"), "\"Order Lines\"");
}

TEST_P(SqlitePostgresSide, DictionaryReadsSchemasTablesKeysAndTypes)
{
    Executor.Execute("create table " + Table("orders") +
                     " (order_id integer not null, line_no integer not null, code varchar(12), amount numeric(10,2), "
                     "placed date, note text, primary key (order_id, line_no))");
    Executor.Execute("create unique index ux_orders_code on " + Table("orders") + " (code)");
    Executor.Execute("create view " + Table("order_codes") + " as select code from " + Table("orders"));

    // SQLite reports its one schema as "main".
    const QString schema = IsPostgres() ? Schema : QString("main");
    // Schema selectors are shown for PostgreSQL only: a SQLite file is one schema.
    EXPECT_EQ(Dictionary->HasSchemas(), IsPostgres());
    if (IsPostgres()) {
        EXPECT_TRUE(Dictionary->GetSchemas().contains(Schema));
        EXPECT_FALSE(Dictionary->GetSchemas().contains("pg_catalog"));
    } else {
        EXPECT_EQ(Dictionary->GetSchemas(), QStringList{"main"});
        EXPECT_EQ(Dictionary->GetDefaultSchema(), "main");
        // An empty schema is the one schema.
        EXPECT_EQ(Dictionary->GetTables(""), Dictionary->GetTables("main"));
    }
    EXPECT_EQ(Dictionary->GetTables(schema), QStringList{"orders"});
    EXPECT_EQ(Dictionary->GetViews(schema), QStringList{"order_codes"});

    std::unique_ptr<TTableInfo> info = Dictionary->GetTableInfo(schema, "orders");
    EXPECT_EQ(info->FieldNames, (QStringList{"order_id", "line_no", "code", "amount", "placed", "note"}));
    // Both columns of the composite key are flagged "-1" in PrimaryKey; every other column must
    // carry something else.
    for (const char *key : {"order_id", "line_no"})
        EXPECT_EQ(info->PrimaryKey.Value(key), "-1") << key;
    for (const char *other : {"code", "amount", "placed", "note"})
        EXPECT_NE(info->PrimaryKey.Value(other), "-1") << other;
    // Field types keep their length and precision, as "(12)" and "(10,2)".
    EXPECT_TRUE(info->FieldTypes.Value("code").contains("(12)")) << info->FieldTypes.Value("code").toStdString();
    EXPECT_TRUE(info->FieldTypes.Value("amount").contains("(10,2)")) << info->FieldTypes.Value("amount").toStdString();
    // The unique index on code makes code a unique key column, apart from the primary key.
    EXPECT_EQ(Dictionary->GetUniqueKeyColumns(schema, "orders").contains("code"), true);
}

TEST_P(SqlitePostgresSide, PostgresIdentityColumnsAreMarked)
{
    if (!IsPostgres())
        GTEST_SKIP() << "SQLite numbers its integer keys itself; there is no identity column";
    Executor.Execute("create table " + Table("tagged") +
                     " (id integer generated by default as identity primary key, serial_no serial, label text)");
    std::unique_ptr<TTableInfo> info = Dictionary->GetTableInfo(Schema, "tagged");
    // Both an identity column and a serial column are flagged "-1"; the plain text column gets
    // "0".
    EXPECT_EQ(info->Identity.Value("id"), "-1");
    EXPECT_EQ(info->Identity.Value("serial_no"), "-1");
    EXPECT_EQ(info->Identity.Value("label"), "0");
}

// The suffix of each test name comes from Kind, giving names that end in /Sqlite and /Postgres.
INSTANTIATE_TEST_SUITE_P(Kinds, SqlitePostgresSide,
                         ::testing::Values(TKindSide{"Sqlite"}, TKindSide{"Postgres"}),
                         [](const auto &info) { return info.param.Kind.toStdString(); });

} // namespace
