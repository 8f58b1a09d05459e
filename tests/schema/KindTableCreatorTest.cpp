// Target tables of the kinds "Sqlite" and "Postgres" made from DB2 and
// SQLite source tables: the mapped DDL runs on the real engine, the table
// takes a row of every column, and the kind's dictionary reads the key and
// the indexes back.
#include "app/DBImportSettings.h"
#include "app/RttiUtil.h"
#include "db/KindNameUtil.h"
#include "db/UniSqlExecutor.h"
#include "db/access/DbConnection.h"
#include "db/access/DbProviderMap.h"
#include "db/access/DbQuery.h"
#include "db/postgres/PostgresDBDictionary.h"
#include "db/postgres/PostgresDBHelper.h"
#include "db/sqlite/SqliteDBDictionary.h"
#include "db/sqlite/SqliteDBHelper.h"
#include "schema/TableInfoMapper.h"
#include "schema/postgres/PostgresTableCreator.h"
#include "schema/sqlite/SqliteTableCreator.h"

#include "QtPrinters.h"
#include "db_access/TestServers.h"
#include "support/PostgresTestServer.h"

#include <QTemporaryDir>
#include <QUuid>
#include <gtest/gtest.h>

namespace {

// One source column: its type in each source kind, a literal every target
// must take, and a text that the target's type must contain (a length or
// precision the mapping has to carry).
struct TColumn
{
    // Column name, quoted in the insert so the upper-case spelling reaches the engine unchanged.
    const char *Name;
    const char *Db2Type;
    const char *SqliteType;
    const char *Literal;
    const char *Carried; // "" when nothing needs to survive
};

// ID is the primary key in SourceInfo. PHOTO's literal is null, so no blob literal syntax is
// needed on either engine. Only NAME and PRICE have a suffix that must survive the mapping.
const TColumn kColumns[] = {
    {"ID", "integer", "integer", "1", ""},
    {"CODE", "varchar(30)", "varchar(300)", "'A-1'", ""},
    {"NAME", "character(10)", "char(10)", "'Bob'", "(10)"},
    {"PRICE", "decimal(10,2)", "decimal(10,2)", "12.50", "10,2"},
    {"QTY", "smallint", "int", "3", ""},
    {"TOTAL", "bigint", "bigint", "9000000000", ""},
    {"RATIO", "double", "double", "0.25", ""},
    {"BORN", "date", "date", "'2024-03-05'", ""},
    {"AT", "time", "time", "'10:20:30'", ""},
    {"SEEN", "timestamp", "timestamp", "'2024-03-05 10:20:30'", ""},
    {"NOTE", "clob", "text", "'long text'", ""},
    {"PHOTO", "blob", "blob", "null", ""},
};

// The source kind chooses which type column of kColumns SourceInfo uses. The target kind chooses
// between a PostgreSQL server and an SQLite file.
struct TPair
{
    const char *Source;
    const char *Target;
};

class KindTableCreatorTest : public ::testing::TestWithParam<TPair>
{
protected:
    // Runs once per parameter pair, so each pair gets its own connection, schema and temporary
    // directory.
    void SetUp() override
    {
        // Sets the default locale to C, so anything formatted through the default locale does not
        // change with the machine running the test.
        QLocale::setDefault(QLocale::c());
        TDBImportSettings::LoadSettings(QString());
        // The dictionaries create their helpers by provider name.
        TRttiUtil::RegisterType<TSqliteDBHelper>(QualifiedRoleClassName("Sqlite", "DBHelper"));
        TRttiUtil::RegisterType<TPostgresDBHelper>(QualifiedRoleClassName("Postgres", "DBHelper"));
        // PostgreSQL gets a new schema named from a random UUID, so repeated or parallel runs do
        // not meet each other's tables. TearDown drops it.
        if (IsPostgres()) {
            LB_REQUIRE_SERVER_ENV((PostgresTestServer::Variables()));
            PostgresTestServer::Configure(Connection);
            Connection.open();
            Executor.SetConnection(&Connection);
            Schema = "lb_ddl_" + QUuid::createUuid().toString(QUuid::Id128).left(12);
            Executor.Execute("create schema " + Schema);
            Dictionary = std::make_unique<TPostgresDBDictionary>();
            Creator = std::make_unique<TPostgresTableCreator>();
        } else {
            // SQLite uses a file in the temporary directory, which goes away with Dir. Its schema
            // is "main".
            ASSERT_TRUE(Dir.isValid());
            Connection.setProviderName("SQLite");
            Connection.setDatabase(Dir.filePath("target.db"));
            Connection.open();
            Executor.SetConnection(&Connection);
            Schema = "main";
            Dictionary = std::make_unique<TSqliteDBDictionary>();
            Creator = std::make_unique<TSqliteTableCreator>();
        }
        // The dictionary reads back through the same connection that the creator's executor writes
        // to.
        Dictionary->SetConnection(&Connection);
        Creator->SetSqlExecutor(&Executor);
    }

    // SetUp can stop before the connection is open or the schema is named, so the drop needs both
    // to be present.
    void TearDown() override
    {
        if (IsPostgres() && Connection.connected() && !Schema.isEmpty())
            Executor.Execute("drop schema if exists " + Schema + " cascade");
    }

    bool IsPostgres() const { return QString(GetParam().Target) == "Postgres"; }
    bool FromDb2() const { return QString(GetParam().Source) == "DB2"; }

    // PrimaryKey "-1" marks ID and "0" marks every other column. There are two indexes: a unique
    // one on CODE and a non-unique one on BORN and AT. NAME's default is a quoted literal with a
    // doubled quote, which is read back as "it's".
    std::unique_ptr<TTableInfo> SourceInfo() const
    {
        auto info = std::make_unique<TTableInfo>();
        info->Schema = "SRC";
        info->Table = "ORDER_LINES";
        for (const TColumn &column : kColumns) {
            const QString name = column.Name;
            info->FieldNames << name;
            info->FieldTypes.SetValue(name, FromDb2() ? column.Db2Type : column.SqliteType);
            info->PrimaryKey.SetValue(name, name == "ID" ? "-1" : "0");
            info->NotNull.SetValue(name, "0");
            info->Identity.SetValue(name, "0");
            info->Uniqueness.SetValue(name, "No");
        }
        info->IndexColumns.SetValue("UX_CODE", "CODE");
        info->Uniqueness.SetValue("UX_CODE", "UNIQUE");
        info->IndexColumns.SetValue("IX_BORN_AT", "BORN,AT");
        info->Uniqueness.SetValue("IX_BORN_AT", "NON_UNIQUE");
        info->Defaults.SetValue("QTY", "1");
        info->Defaults.SetValue("NAME", "'it''s'");
        return info;
    }

    // Each row becomes its field texts joined with "|", so one string compares a whole row.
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

    QTemporaryDir Dir;
    TDbConnection Connection;
    TUniSqlExecutor Executor;
    std::unique_ptr<TDBDictionary> Dictionary;
    std::unique_ptr<TTableCreator> Creator;
    QString Schema;
};

// An empty Carried is contained in any text, so for most columns this only checks that the mapping
// gave a type.
TEST_P(KindTableCreatorTest, MappedTableIsCreatedTakesEveryColumnAndKeepsKeyAndIndexes)
{
    TTableInfoMapper mapper;
    std::unique_ptr<TTableInfo> info = mapper.MapInfo(SourceInfo(), GetParam().Source, Schema, "order_lines", GetParam().Target);
    for (const TColumn &column : kColumns) {
        const QString type = info->FieldTypes.Value(column.Name);
        EXPECT_FALSE(type.isEmpty()) << column.Name;
        EXPECT_TRUE(type.contains(column.Carried)) << column.Name << ": " << type.toStdString();
    }
    Creator->SetTableInfo(info.get());
    ASSERT_TRUE(Creator->CreateTable()) << Creator->GetFullSql().toStdString();

    QStringList names;
    QStringList literals;
    for (const TColumn &column : kColumns) {
        names << QString("\"%1\"").arg(column.Name);
        literals << column.Literal;
    }
    // The insert names every column and gives one literal each, so each mapped type must accept
    // the value in kColumns.
    const QString table = Creator->Helper()->QualifiedName(Schema, "order_lines");
    Executor.Execute("insert into " + table + " (" + names.join(',') + ") values (" + literals.join(',') + ")");
    // The defaults fill what a row leaves out.
    Executor.Execute("insert into " + table + " (\"ID\", \"CODE\") values (2, 'B-2')");
    // Row 1 is QTY 3, NAME "Bob" (rtrim removes the padding of char(10)), and PRICE 12.50 × 100 =
    // 1250. Row 2 gets the defaults QTY 1 and "it's", and its PRICE is null, which gives empty
    // text.
    EXPECT_EQ(Rows("select \"QTY\", rtrim(\"NAME\"), cast(\"PRICE\" * 100 as integer) from " + table
                   + " order by \"ID\""),
              (QStringList{"3|Bob|1250", "1|it's|"}));

    // Reads the new table back from the engine's catalogue through the kind's own dictionary, and
    // checks the column order, the key marker "-1" and the unique index on CODE.
    std::unique_ptr<TTableInfo> created = Dictionary->GetTableInfo(Schema, "order_lines");
    QStringList expectedNames;
    for (const TColumn &column : kColumns)
        expectedNames << column.Name;
    EXPECT_EQ(created->FieldNames, expectedNames);
    EXPECT_EQ(created->PrimaryKey.Value("ID"), "-1");
    EXPECT_TRUE(Dictionary->GetUniqueKeyColumns(Schema, "order_lines").contains("CODE"));
    // A second table with the same index names does not collide with the first.
    info->Table = "order_lines_copy";
    Creator->SetTableInfo(info.get());
    ASSERT_TRUE(Creator->CreateTable()) << Creator->GetFullSql().toStdString();
}

// The test names join source and target, as in "DB2ToSqlite".
INSTANTIATE_TEST_SUITE_P(Pairs, KindTableCreatorTest,
                         ::testing::Values(TPair{"DB2", "Sqlite"}, TPair{"Sqlite", "Sqlite"}, TPair{"DB2", "Postgres"},
                                           TPair{"Sqlite", "Postgres"}),
                         [](const auto &info) {
                             // Builds the test name from the pair of kinds.
                             return std::string(info.param.Source) + "To" + info.param.Target;
                         });

} // namespace
