/*
 * Checks the Oracle and DB2 DDL generators. Each test fills a TTableInfo, either by hand or
 * through TTableInfoMapper, calls SetTableInfo and then BuildSql, and compares Sql() and
 * ExtraStatements() with fixed text. Tests that send statements first attach the fixture's
 * RecordingSqlExecutor with SetSqlExecutor. That executor records each statement, and it can be
 * told to report failure or to throw at a given statement. Settings are global, so the fixture
 * reloads the defaults around every test. Name cleaning, name checks, unique naming, per-kind
 * capabilities and creation by registered class name are also covered.
 */
#include "app/AppException.h"
#include "app/DBImportSettings.h"
#include "app/RttiUtil.h"
#include "schema/SchemaClassInit.h"
#include "schema/TableInfoMapper.h"
#include "schema/db2/DB2TableCreator.h"
#include "schema/oracle/OracleTableCreator.h"

#include "QtPrinters.h"
#include "RecordingSqlExecutor.h"
#include "support/ErrorOf.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Appends the name to FieldNames and writes one entry for it in each per-column map. Flags use
// "-1" for true and "0" for false, which is how the expectations read them back, as in "ID=-1".
void AddColumn(TTableInfo &info, const QString &name, const QString &type, bool primaryKey = false)
{
    info.FieldNames << name;
    info.FieldTypes.SetValue(name, type);
    info.PrimaryKey.SetValue(name, primaryKey ? "-1" : "0");
    info.NotNull.SetValue(name, "0");
    info.Identity.SetValue(name, "0");
    info.Uniqueness.SetValue(name, "No");
}

// An index is two entries keyed by its name: IndexColumns holds a comma-separated column list, and
// Uniqueness holds "UNIQUE" or "NON_UNIQUE" in the same map that stores "No" for columns.
void AddIndex(TTableInfo &info, const QString &name, const QString &columns, bool unique)
{
    info.IndexColumns.SetValue(name, columns);
    info.Uniqueness.SetValue(name, unique ? "UNIQUE" : "NON_UNIQUE");
}

class TableCreatorTest : public ::testing::Test
{
protected:
    // Loading with an empty path restores the default settings. Doing it in TearDown as well keeps
    // the config file loaded by ColumnsWithoutTypeTakeTheDefaultType from reaching later tests.
    void SetUp() override { TDBImportSettings::LoadSettings(QString()); }
    void TearDown() override { TDBImportSettings::LoadSettings(QString()); }

    // Records every statement it is sent. Its result and failAt fields make it report failure or
    // throw.
    RecordingSqlExecutor executor;
};

TEST_F(TableCreatorTest, PrimaryKeyAndUniqueIndexGoldenDdl)
{
    TTableInfo info;
    info.Schema = "SALES";
    info.Table = "CUSTOMERS";
    // ID is the only key column, and its line still gets "not null" although AddColumn stored
    // NotNull "0".
    AddColumn(info, "ID", "number", true);
    AddColumn(info, "EMAIL", "varchar2(100)");
    AddColumn(info, "NAME", "varchar2(50)");
    info.NotNull.SetValue("NAME", "-1");
    AddIndex(info, "UX_EMAIL", "EMAIL", true);
    AddIndex(info, "IX_NAME", "NAME", false);
    TOracleTableCreator creator;
    creator.SetTableInfo(&info);
    creator.BuildSql();
    // Column lines are joined by ",\r\n", and a column with a clause ends in "not null ," with a
    // space before the comma. The constraint is named "pk_" plus the table name, without the
    // schema.
    EXPECT_EQ(creator.Sql(), "create table \"SALES\".\"CUSTOMERS\" (\r\n"
                             "\"ID\" number not null ,\r\n"
                             "\"EMAIL\" varchar2(100),\r\n"
                             "\"NAME\" varchar2(50),\r\n"
                             "CONSTRAINT pk_CUSTOMERS PRIMARY KEY(\"ID\")\r\n"
                             ")");
    // Each index name gets "_" plus the table name appended (UX_EMAIL becomes UX_EMAIL_CUSTOMERS).
    // A unique index adds "unique", and the statements keep the order the indexes were added in.
    EXPECT_EQ(creator.ExtraStatements(),
              QStringList({"create unique index UX_EMAIL_CUSTOMERS on \"SALES\".\"CUSTOMERS\" (\"EMAIL\")",
                           "create index IX_NAME_CUSTOMERS on \"SALES\".\"CUSTOMERS\" (\"NAME\")"}));
    // GetFullSql joins the table statement and each extra statement with CRLF, and it ends with a
    // trailing CRLF.
    EXPECT_EQ(creator.GetFullSql(), creator.Sql() + "\r\n" + creator.ExtraStatements().join("\r\n") + "\r\n");
    // The generator decides NOT NULL itself: the declared flag of the
    // character column NAME is gone, and EMAIL's unique index alone does not
    // refuse its NULLs.
    EXPECT_EQ(info.NotNull.ToLines(), QStringList({"ID=-1"}));
}

// A DB2 table with a column of every DB2 type, an identity key, defaults and
// a unique index on a clob, mapped and generated for Oracle.
TTableInfo Db2EveryType()
{
    TTableInfo info;
    info.Schema = "SRC";
    info.Table = "ALLTYPES";
    const QList<std::pair<QString, QString>> columns = {
        {"C_SMALLINT", "smallint"},     {"C_INTEGER", "integer"},         {"C_BIGINT", "bigint"},
        {"C_DECIMAL", "decimal(10,2)"}, {"C_REAL", "real"},               {"C_DOUBLE", "double"},
        {"C_CHARACTER", "character(10)"}, {"C_VARCHAR", "varchar(30)"},    {"C_GRAPHIC", "graphic(10)"},
        {"C_VARGRAPHIC", "vargraphic(100)"}, {"C_DATE", "date"},          {"C_TIME", "time"},
        {"C_TIMESTAMP", "timestamp"},   {"C_BLOB", "blob"},               {"C_CLOB", "clob"},
        {"C_DBCLOB", "dbclob"},         {"C_LONG_VARCHAR", "long varchar"}, {"C_LONG_VARGRAPHIC", "long vargraphic"},
        {"C_XML", "xml"},               {"C_WIDE", "varchar(3000)"},
    };
    for (const auto &[name, type] : columns)
        AddColumn(info, name, type);
    // The mapper turns this identity column into the primary key, which is why the Oracle DDL
    // shows C_INTEGER as not null and as the constraint column.
    info.Identity.SetValue("C_INTEGER", "-1");
    info.Defaults.SetValue("C_VARCHAR", "'n/a'");
    info.Defaults.SetValue("C_DECIMAL", "0.00");
    info.Defaults.SetValue("C_DATE", "CURRENT DATE");
    info.Defaults.SetValue("C_TIMESTAMP", "CURRENT TIMESTAMP");
    // A "NULL" default leaves C_CHARACTER with no DEFAULT clause in the generated DDL.
    info.Defaults.SetValue("C_CHARACTER", "NULL");
    // A unique index on a single clob column cannot be kept for an Oracle target.
    AddIndex(info, "UX_CLOB", "C_CLOB", true);
    AddIndex(info, "IX_CODE", "C_VARCHAR,C_DATE", false);
    AddIndex(info, "IX_KEY", "C_INTEGER", true);
    return info;
}

TEST_F(TableCreatorTest, Db2TableOfEveryTypeGoldenOracleDdl)
{
    TTableInfoMapper mapper;
    // MapInfo takes ownership of the source description and returns a new one. Its arguments are
    // source kind, target schema, target table and target kind. The creator keeps only the raw
    // pointer, and info is declared before creator, so it outlives it.
    auto info = mapper.MapInfo(std::make_unique<TTableInfo>(Db2EveryType()), "DB2", "TGT", "ALLTYPES", "Oracle");
    TOracleTableCreator creator;
    creator.SetTableInfo(info.get());
    creator.BuildSql();
    // Worked mappings: decimal(10,2) becomes number(10,2) with its default quoted as '0.00';
    // CURRENT DATE becomes sysdate; CURRENT TIMESTAMP becomes CURRENT_TIMESTAMP; varchar(30)
    // becomes varchar2(30) but varchar(3000) becomes clob; graphic types become nvarchar2; time
    // becomes date; dbclob, long varchar, long vargraphic and xml all become nclob.
    EXPECT_EQ(creator.Sql(), "create table \"TGT\".\"ALLTYPES\" (\r\n"
                             "\"C_SMALLINT\" number,\r\n"
                             "\"C_INTEGER\" number not null ,\r\n"
                             "\"C_BIGINT\" number,\r\n"
                             "\"C_DECIMAL\" number(10,2) DEFAULT '0.00' ,\r\n"
                             "\"C_REAL\" number,\r\n"
                             "\"C_DOUBLE\" number,\r\n"
                             "\"C_CHARACTER\" char(10),\r\n"
                             "\"C_VARCHAR\" varchar2(30) DEFAULT 'n/a' ,\r\n"
                             "\"C_GRAPHIC\" nvarchar2(10),\r\n"
                             "\"C_VARGRAPHIC\" nvarchar2(100),\r\n"
                             "\"C_DATE\" date DEFAULT sysdate ,\r\n"
                             "\"C_TIME\" date,\r\n"
                             "\"C_TIMESTAMP\" timestamp DEFAULT CURRENT_TIMESTAMP ,\r\n"
                             "\"C_BLOB\" blob,\r\n"
                             "\"C_CLOB\" clob,\r\n"
                             "\"C_DBCLOB\" nclob,\r\n"
                             "\"C_LONG_VARCHAR\" nclob,\r\n"
                             "\"C_LONG_VARGRAPHIC\" nclob,\r\n"
                             "\"C_XML\" nclob,\r\n"
                             "\"C_WIDE\" clob,\r\n"
                             "CONSTRAINT pk_ALLTYPES PRIMARY KEY(\"C_INTEGER\")\r\n"
                             ")");
    // The clob index is dropped, the key's index is the primary key's.
    EXPECT_EQ(creator.ExtraStatements(),
              QStringList({"create index IX_CODE_ALLTYPES on \"TGT\".\"ALLTYPES\" (\"C_VARCHAR\",\"C_DATE\")"}));
}

TEST_F(TableCreatorTest, Db2IdentityAndCompositeKeyGoldenDdl)
{
    TTableInfo info;
    // No Schema is set, so the table name appears alone in quotes.
    info.Table = "ORDER_LINES";
    AddColumn(info, "ORDER_ID", "integer", true);
    AddColumn(info, "LINE_NO", "integer", true);
    AddColumn(info, "SEQ", "bigint");
    AddColumn(info, "FLAG", "smallint");
    AddColumn(info, "STAMP", "timestamp");
    AddColumn(info, "NOTE", "");
    // Without the mapper, SEQ stays out of the key. DB2 gives it the identity clause in place of a
    // DEFAULT.
    info.Identity.SetValue("SEQ", "-1");
    // On a smallint, "true" becomes the unquoted 1.
    info.Defaults.SetValue("FLAG", "true");
    // A timestamp default becomes CURRENT_TIMESTAMP whatever its text.
    info.Defaults.SetValue("STAMP", "anything");
    // The value is trimmed and its quote doubled, giving 'it''s'. NOTE has an empty type, so it
    // takes the DB2 default type varchar(255).
    info.Defaults.SetValue("NOTE", " it's ");
    TDB2TableCreator creator;
    creator.SetTableInfo(&info);
    creator.BuildSql();
    EXPECT_EQ(creator.Sql(), "create table \"ORDER_LINES\" (\r\n"
                             "\"ORDER_ID\" integer not null ,\r\n"
                             "\"LINE_NO\" integer not null ,\r\n"
                             "\"SEQ\" bigint generated by default as identity (start with 1 increment by 1),\r\n"
                             "\"FLAG\" smallint DEFAULT 1 ,\r\n"
                             "\"STAMP\" timestamp DEFAULT CURRENT_TIMESTAMP ,\r\n"
                             "\"NOTE\" varchar(255) DEFAULT 'it''s' ,\r\n"
                             "CONSTRAINT pk_ORDER_LINES PRIMARY KEY(\"ORDER_ID\",\"LINE_NO\")\r\n"
                             ")");
}

TEST_F(TableCreatorTest, WithoutPrimaryKeyTheLastCommaGoes)
{
    TTableInfo info;
    info.Table = "T";
    AddColumn(info, "A", "number");
    AddColumn(info, "B", "varchar2(5)");
    AddIndex(info, "UX_B", "B", true);
    TOracleTableCreator creator;
    creator.SetTableInfo(&info);
    creator.BuildSql();
    // With no constraint line to follow, the last column line has no trailing comma. The unique
    // index on B adds nothing to the table statement.
    EXPECT_EQ(creator.Sql(), "create table \"T\" (\r\n\"A\" number,\r\n\"B\" varchar2(5)\r\n)");
}

TEST_F(TableCreatorTest, DefaultClausesPerKind)
{
    struct Case
    {
        bool oracle;
        const char *type;
        const char *value;
        const char *clause;
    };
    // On Oracle, any date default becomes sysdate, number(1) maps true/false words in any case to
    // 1/0, and a plain number default is quoted ('0'). On DB2, smallint values stay unquoted and a
    // date literal is quoted.
    const QList<Case> cases = {
        {true, "date", "2020-01-01", " DEFAULT sysdate "},
        {true, "timestamp with time zone", "x", " DEFAULT CURRENT_TIMESTAMP "},
        {true, "number(1)", "FALSE", " DEFAULT 0 "},
        {true, "number(1)", "True", " DEFAULT 1 "},
        {true, "number(1)", "1", " DEFAULT 1 "},
        {true, "varchar2(10)", "O'Neil", " DEFAULT 'O''Neil' "},
        {true, "number", "0", " DEFAULT '0' "},
        {false, "timestamp", "x", " DEFAULT CURRENT_TIMESTAMP "},
        {false, "smallint", "false", " DEFAULT 0 "},
        {false, "smallint", "7", " DEFAULT 7 "},
        {false, "date", "2020-01-01", " DEFAULT '2020-01-01' "},
        {false, "varchar(10)", "a'b", " DEFAULT 'a''b' "},
    };
    for (const Case &c : cases) {
        TTableInfo info;
        info.Table = "T";
        AddColumn(info, "C", c.type);
        info.Defaults.SetValue("C", c.value);
        // Both kinds run the same steps through the TTableCreator interface.
        std::unique_ptr<TTableCreator> creator;
        if (c.oracle)
            creator = std::make_unique<TOracleTableCreator>();
        else
            creator = std::make_unique<TDB2TableCreator>();
        creator->SetTableInfo(&info);
        creator->BuildSql();
        // The clause follows the type directly, and every expected clause starts and ends with a
        // space. The streamed text names the failing case.
        EXPECT_EQ(creator->Sql(), "create table \"T\" (\r\n\"C\" " + QString(c.type) + c.clause + "\r\n)")
            << c.type << " " << c.value;
    }
}

TEST_F(TableCreatorTest, TableWithoutColumnsBuildsButIsNeverSent)
{
    TTableInfo info;
    info.Schema = "S";
    info.Table = "EMPTY";
    TOracleTableCreator creator;
    // An executor is attached so that anything sent would be recorded.
    creator.SetSqlExecutor(&executor);
    creator.SetTableInfo(&info);
    // CreateTable refuses a table without columns and names it with its quoted schema.
    EXPECT_EQ(ErrorOf([&] { creator.CreateTable(); }), "Can not create table \"S\".\"EMPTY\": it has no columns.");
    // The statement was still built before the refusal.
    EXPECT_EQ(creator.Sql(), "create table \"S\".\"EMPTY\" (\r\n)");
    EXPECT_TRUE(executor.statements.isEmpty());
}

TEST_F(TableCreatorTest, DuplicateOrNamelessColumnsAreRefusedBeforeAnythingRuns)
{
    TTableInfo info;
    info.Table = "T";
    AddColumn(info, "A", "number");
    AddColumn(info, "A", "number");
    TOracleTableCreator creator;
    creator.SetSqlExecutor(&executor);
    creator.SetTableInfo(&info);
    // CreateTableWithoutIndexes makes the same duplicate check.
    EXPECT_EQ(ErrorOf([&] { creator.CreateTableWithoutIndexes(); }),
              "Can not create table \"T\": duplicate column name \"A\".");
    // A blank name counts as no name, and columns are counted from 1 in the message.
    info.FieldNames = {"A", " "};
    EXPECT_EQ(ErrorOf([&] { creator.CreateTable(); }), "Can not create table \"T\": column 2 has no name.");
    // Names that differ only in case are different quoted columns.
    info.FieldNames = {"a", "A"};
    // The creator reads the description through its pointer, so changes made after SetTableInfo
    // reach this call.
    EXPECT_TRUE(creator.CreateTable());
    // Only the table statement is sent, because the table has no indexes.
    EXPECT_EQ(executor.statements.size(), 1);
}

TEST_F(TableCreatorTest, QuotesInNamesStayInsideTheQuotedIdentifier)
{
    TTableInfo info;
    info.Table = "my\"table";
    AddColumn(info, "col\"1", "number", true);
    AddIndex(info, "ix(1)", "col\"1", false);
    TOracleTableCreator creator;
    creator.SetTableInfo(&info);
    creator.BuildSql();
    // Each quote inside an identifier is doubled. In the constraint name the quote becomes '_',
    // giving pk_my_table.
    EXPECT_EQ(creator.Sql(), "create table \"my\"\"table\" (\r\n\"col\"\"1\" number not null ,\r\n"
                             "CONSTRAINT pk_my_table PRIMARY KEY(\"col\"\"1\")\r\n)");
}

TEST_F(TableCreatorTest, ConstraintAndIndexNamesAreCutAndCleaned)
{
    TTableInfo info;
    info.Table = "order items-2024 for the long archive";
    AddColumn(info, "ID", "number", true);
    AddColumn(info, "A", "number");
    AddColumn(info, "B", "number");
    AddIndex(info, "IX.FIRST_INDEX_WITH_A_VERY_LONG_NAME", "A", false);
    AddIndex(info, "IX.FIRST_INDEX_WITH_A_VERY_LONG_NAME_TOO", "B", false);
    AddIndex(info, "IX_ON_KEY", "ID,A", true);
    TOracleTableCreator creator;
    creator.SetTableInfo(&info);
    creator.BuildSql();
    // The constraint name is "pk_" plus the table name with spaces removed and '-' turned into
    // '_', cut to 30 characters: 3 + 27 = 30. The table itself keeps its given name in quotes.
    EXPECT_TRUE(creator.Sql().endsWith("CONSTRAINT pk_orderitems_2024forthelongar PRIMARY KEY(\"ID\")\r\n)"))
        << creator.Sql().toStdString();
    ASSERT_EQ(creator.ExtraStatements().size(), 3);
    const QString first = creator.ExtraStatements().at(0);
    const QString second = creator.ExtraStatements().at(1);
    // The '.' becomes '_', and the cut to 30 characters leaves no room for a table suffix:
    // "IX_FIRST_INDEX_WITH_A_VERY_LON" is 30 long.
    EXPECT_EQ(first, "create index IX_FIRST_INDEX_WITH_A_VERY_LON on \"order items-2024 for the long archive\" (\"A\")");
    // Takes the third space-separated word, which is the index name in "create index NAME on".
    const QString secondName = second.section(' ', 2, 2);
    // Cut the same way, the second name would collide with the first. It is made distinct while
    // keeping the prefix and the 30-character limit.
    EXPECT_NE(secondName, "IX_FIRST_INDEX_WITH_A_VERY_LON");
    EXPECT_TRUE(secondName.startsWith("IX_FIRST_INDEX_WITH_A_VERY_")) << secondName.toStdString();
    EXPECT_LE(secondName.size(), 30);
    // The unique index on ID and A is kept even though it includes the key column. Its name is 10
    // + 20 = 30 characters.
    EXPECT_EQ(creator.ExtraStatements().at(2),
              "create unique index IX_ON_KEY_orderitems_2024forth on \"order items-2024 for the long archive\" (\"ID\",\"A\")");
}

TEST_F(TableCreatorTest, ColumnsWithoutTypeTakeTheDefaultType)
{
    TTableInfo info;
    info.Table = "T";
    AddColumn(info, "A", "");
    {
        TOracleTableCreator creator;
        // With default settings the Oracle default type is nvarchar2(255).
        EXPECT_EQ(creator.DefaultFieldType(), "nvarchar2(255)");
        creator.SetTableInfo(&info);
        creator.BuildSql();
        EXPECT_EQ(creator.Sql(), "create table \"T\" (\r\n\"A\" nvarchar2(255)\r\n)");
    }
    QTemporaryDir dir;
    const QString config = dir.filePath("config.ini");
    QFile file(config);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // An INI file with a DBImport section whose DefaultFieldType key overrides the built-in
    // default type.
    file.write("[DBImport]\r\nDefaultFieldType=varchar2(4000)\r\n");
    file.close();
    TDBImportSettings::LoadSettings(config);
    TOracleTableCreator configured;
    configured.SetTableInfo(&info);
    configured.BuildSql();
    EXPECT_EQ(configured.Sql(), "create table \"T\" (\r\n\"A\" varchar2(4000)\r\n)");
}

TEST_F(TableCreatorTest, CreateRunsTheTableThenItsIndexes)
{
    TTableInfo info;
    info.Table = "T";
    AddColumn(info, "A", "number");
    AddIndex(info, "IX_A", "A", false);
    TOracleTableCreator creator;
    creator.SetSqlExecutor(&executor);
    creator.SetTableInfo(&info);
    // Only the table statement is sent; indexes wait for CreateIndexes.
    EXPECT_TRUE(creator.CreateTableWithoutIndexes());
    EXPECT_EQ(executor.statements, QStringList({creator.Sql()}));
    creator.CreateIndexes();
    EXPECT_EQ(executor.statements, QStringList({creator.Sql(), "create index IX_A_T on \"T\" (\"A\")"}));

    executor.statements.clear();
    // With result false the executor reports failure, and CreateTable returns false after the
    // table statement without sending any index.
    executor.result = false;
    EXPECT_FALSE(creator.CreateTable());
    EXPECT_EQ(executor.statements.size(), 1);

    executor.statements.clear();
    executor.result = true;
    // failAt = 1 makes the first statement throw. The error leaves CreateTable, and no index
    // statement follows.
    executor.failAt = 1;
    EXPECT_EQ(ErrorOf([&] { creator.CreateTable(); }), "statement failed");
    EXPECT_EQ(executor.statements.size(), 1);
}

TEST_F(TableCreatorTest, NameCleaning)
{
    TOracleTableCreator oracle;
    TDB2TableCreator db2;
    // Names are uppercased, each run of separators becomes one '_', and the trailing ')' leaves
    // nothing behind.
    EXPECT_EQ(oracle.CleanFieldName("order-date (UTC)"), "ORDER_DATE_UTC");
    // Surrounding spaces, quotes and brackets are stripped before the inner space becomes '_'.
    EXPECT_EQ(oracle.CleanTableName("  \"[my table]\" "), "MY_TABLE");
    // Unlike the ASCII ')' above, the full-width closing parenthesis still leaves a trailing '_'.
    EXPECT_EQ(oracle.CleanFieldName(QString("price") + QChar(0xFF08) + "eur" + QChar(0xFF09)), "PRICE_EUR_");
    // The characters | / . , ; : + and tab become '_', while #, $ and ' are dropped: "i#j$k'l"
    // gives IJKL.
    EXPECT_EQ(oracle.CleanFieldName("a|b/c.d,e;f:g+h\ti#j$k'l"), "A_B_C_D_E_F_G_H_IJKL");
    // Oracle cuts names to 30 characters; DB2 keeps all 40.
    EXPECT_EQ(oracle.CleanTableName(QString(40, 'x')), QString(30, 'X'));
    EXPECT_EQ(db2.CleanTableName(QString(40, 'x')), QString(40, 'X'));
    // Uppercasing turns ß into SS.
    EXPECT_EQ(oracle.CleanFieldName(QString::fromUtf8("größe")), QString::fromUtf8("GRÖSSE"));
}

TEST_F(TableCreatorTest, NameChecks)
{
    TOracleTableCreator oracle;
    // A rejected name returns a message; an accepted name returns an empty string.
    EXPECT_EQ(oracle.CheckFieldName("order-date (UTC)"), "Field Name can not contain char \" ( )   -  \".");
    EXPECT_EQ(oracle.CheckTableName("ORDERS"), "");
    EXPECT_EQ(oracle.CheckTableName(QString(31, 'X')), "Table Name length can not > 30.");
    EXPECT_EQ(oracle.CheckIndexName(QString(31, 'X')), "Index Name length can not > 30.");
    EXPECT_EQ(oracle.CheckIndexName("IX$1"), "Index Name can not contain char \" $  \".");
    TDB2TableCreator db2;
    // For DB2 the limit is 255, so 31 characters pass.
    EXPECT_EQ(db2.CheckFieldName(QString(31, 'X')), "");
    EXPECT_EQ(db2.CheckFieldName(QString(256, 'X')), "Field Name length can not > 255.");
}

TEST_F(TableCreatorTest, MakeUniqueName)
{
    // A name with room for four more characters within 30 gets "_1" appended, even if it already
    // ends in a number (NAME_1 becomes NAME_1_1). A longer name with a numeric suffix has it
    // raised (_9 becomes _10). Without such a suffix it is cut to 26 characters and given "_1".
    EXPECT_EQ(TTableCreator::MakeUniqueName("NAME", 30, 4), "NAME_1");
    EXPECT_EQ(TTableCreator::MakeUniqueName("NAME_1", 30, 4), "NAME_1_1");
    EXPECT_EQ(TTableCreator::MakeUniqueName("ABCDEFGHIJKLMNOPQRSTUVWXYZ_1", 30, 4), "ABCDEFGHIJKLMNOPQRSTUVWXYZ_2");
    EXPECT_EQ(TTableCreator::MakeUniqueName("ABCDEFGHIJKLMNOPQRSTUVWXYZ_9", 30, 4), "ABCDEFGHIJKLMNOPQRSTUVWXYZ_10");
    EXPECT_EQ(TTableCreator::MakeUniqueName("ABCDEFGHIJKLMNOPQRSTUVWXYZABC", 30, 4), "ABCDEFGHIJKLMNOPQRSTUVWXYZ_1");
    EXPECT_EQ(TTableCreator::MakeUniqueName("ABCDEFGHIJKLMNOPQRSTUVWXYZ_x", 30, 4), "ABCDEFGHIJKLMNOPQRSTUVWXYZ_1");
}

TEST_F(TableCreatorTest, KindListsAndCapabilities)
{
    TOracleTableCreator oracle;
    TDB2TableCreator db2;
    EXPECT_EQ(oracle.LobTypes(), QStringList({"blob", "clob", "long", "long raw", "nclob"}));
    EXPECT_EQ(db2.LobTypes(), QStringList({"blob", "clob", "dbclob", "long varchar", "long vargraphic"}));
    EXPECT_EQ(oracle.DataTypes().size(), 16);
    EXPECT_EQ(db2.DataTypes().size(), 20);
    // DB2's list spells decimal with a space after the comma.
    EXPECT_TRUE(db2.DataTypes().contains("decimal(18, 2)"));
    EXPECT_EQ(db2.DefaultFieldType(), "varchar(255)");
    EXPECT_FALSE(oracle.SupportsAutoIncrement());
    EXPECT_TRUE(db2.SupportsAutoIncrement());
    EXPECT_TRUE(oracle.SupportsIndexes() && oracle.SupportsNotNull() && oracle.SupportsDefaultValue());
    EXPECT_EQ(oracle.GetMaxFieldNameLength(), 30);
    EXPECT_EQ(db2.GetMaxTableNameLength(), 255);
}

TEST_F(TableCreatorTest, KindsAreCreatableByName)
{
    // Registers the creators under unit-qualified names such as
    // "UOracleTableCreator.TOracleTableCreator".
    RegisterSchemaClasses();
    auto oracle = TRttiUtil::CreateAs<TTableCreator>("UOracleTableCreator.TOracleTableCreator");
    EXPECT_NE(dynamic_cast<TOracleTableCreator *>(oracle.get()), nullptr);
    // A creator made by name comes with a helper.
    EXPECT_NE(oracle->Helper(), nullptr);
    auto db2 = TRttiUtil::CreateAs<TTableCreator>("UDB2TableCreator.TDB2TableCreator");
    EXPECT_NE(dynamic_cast<TDB2TableCreator *>(db2.get()), nullptr);
}

TEST_F(TableCreatorTest, MissingDescriptionOrExecutorIsAClearError)
{
    TOracleTableCreator creator;
    // BuildSql with no table description raises an error.
    EXPECT_FALSE(ErrorOf([&] { creator.BuildSql(); }).isEmpty());
    TTableInfo info;
    info.Table = "T";
    AddColumn(info, "A", "number");
    creator.SetTableInfo(&info);
    // With a description but no executor, CreateTable raises an error that names the missing
    // executor.
    EXPECT_TRUE(ErrorOf([&] { creator.CreateTable(); }).contains("no SQL executor"));
}

} // namespace
