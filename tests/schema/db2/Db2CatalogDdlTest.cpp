// A DB2 table read through the DB2 dictionary from a catalog scripted the way
// the server answers (metadata rows as the ODBC catalog functions report
// them, syscat queries), mapped and generated for Oracle as golden text, and
// for PostgreSQL, whose cluster runs the statements.
#include "app/DBImportSettings.h"
#include "app/Log.h"
#include "db/db2/DB2DBDictionary.h"
#include "db/dialect/DialectTestSupport.h"
#include "schema/LogCapture.h"
#include "schema/PostgresTestSupport.h"
#include "schema/QtPrinters.h"
#include "schema/RecordingSqlExecutor.h"
#include "schema/TableInfoMapper.h"
#include "schema/oracle/OracleTableCreator.h"
#include "schema/postgres/PostgresTableCreator.h"

namespace {

// An invalid QVariant, used for every catalog cell that reports NULL.
const QVariant kNull;

// TheDictionary test compares the last logged statement with the distinct-types query text. The
// scripted answers are keyed by these strings, so each must stay identical to what the dictionary
// sends.
const QString kConstraintsSql = QStringLiteral(
    "SELECT COLNAME, KEYSEQ, GENERATED FROM syscat.COLUMNS WHERE tabschema='APP' and tabname='PRODUCT' ORDER BY COLNO");
// Returns only columns whose type is a distinct type (METATYPE 'T'), each with the source type it
// is built on.
const QString kDistinctTypesSql = QStringLiteral(
    "SELECT c.COLNAME, d.SOURCENAME, d.LENGTH, d.SCALE, d.CODEPAGE FROM syscat.COLUMNS c, syscat.DATATYPES d "
    "WHERE d.TYPESCHEMA = c.TYPESCHEMA and d.TYPENAME = c.TYPENAME and d.METATYPE = 'T' and c.tabschema='APP' and "
    "c.tabname='PRODUCT' ORDER BY c.COLNO");

struct TCatalogColumn
{
    const char *name;
    // Length -1 marks the LONG types. Precision and scale are set only for numeric types.
    const char *typeName; // as the catalog functions spell it
    QVariant length;
    QVariant precision;
    QVariant scale;
    bool nullable;
    QVariant defaultValue;
    // Position of the column in the primary key, 1 for PID and 0 for all others. It becomes the
    // KEYSEQ cell of the constraints answer.
    int keySeq;
};

// A product table with the types and indexes of a real DB2 sample schema:
// XML with its value indexes, DECFLOAT, LONG types, binary character
// columns, distinct types over text, numbers and large objects, NOT NULL
// WITH DEFAULT columns, a key with a composite unique index beside it, and
// repeated indexes over one column list.
const QList<TCatalogColumn> kProductColumns = {
    {"PID", "VARCHAR", 10, kNull, kNull, false, kNull, 1},
    {"NAME", "VARCHAR", 128, kNull, kNull, true, kNull, 0},
    {"PRICE", "DECIMAL", 30, 30, 2, false, "0.00", 0},
    {"RATING", "DECFLOAT", kNull, 34, kNull, true, kNull, 0},
    {"DESCRIPTION", "XML", kNull, kNull, kNull, true, kNull, 0},
    {"PHOTO", "BLOB", kNull, kNull, kNull, true, kNull, 0},
    {"NOTES", "LONG VARCHAR", -1, kNull, kNull, true, kNull, 0},
    {"NOTES_G", "LONG VARGRAPHIC", -1, kNull, kNull, true, kNull, 0},
    {"TOKEN", "CHAR () FOR BIT DATA", 16, kNull, kNull, false, kNull, 0},
    {"PAYLOAD", "VARCHAR () FOR BIT DATA", 3000, kNull, kNull, true, kNull, 0},
    {"OLD_IMAGE", "LONG VARCHAR FOR BIT DATA", -1, kNull, kNull, true, kNull, 0},
    {"ADDRESS", "ADDRESS_T", 1000, kNull, kNull, true, kNull, 0},
    {"AMOUNT", "MONEY", kNull, 9, 2, false, kNull, 0},
    {"BIO", "BIO_T", kNull, kNull, kNull, true, kNull, 0},
    {"LEGACY", "LEGACY_T", kNull, kNull, kNull, true, kNull, 0},
    {"CREATED", "TIMESTAMP", kNull, kNull, kNull, false, "CURRENT TIMESTAMP", 0},
    {"SHIPPED", "DATE", kNull, kNull, kNull, false, kNull, 0},
    {"OPENS", "TIME", kNull, kNull, kNull, false, kNull, 0},
    {"CODE", "CHAR", 3, kNull, kNull, false, "'ABC'", 0},
    {"EMAIL", "VARCHAR", 254, kNull, kNull, true, kNull, 0},
    {"SKU", "VARCHAR", 20, kNull, kNull, false, kNull, 0},
    {"QTY", "INTEGER", kNull, 10, 0, false, "0", 0},
};

struct TCatalogIndex
{
    const char *name;
    bool unique;
    QStringList columns;
};

// Two index pairs cover the same column list (IX_NAME/UX_NAME and the two IX_QTY_SHIPPED). Two XML
// indexes sit on DESCRIPTION. UX_PID_NAME starts with the key column.
const QList<TCatalogIndex> kProductIndexes = {
    {"PK_PRODUCT", true, {"PID"}},
    {"UX_PID_NAME", true, {"PID", "NAME"}},
    {"IX_NAME", false, {"NAME"}},
    {"UX_NAME", true, {"NAME"}},
    {"UX_EMAIL", true, {"EMAIL"}},
    {"UX_SKU", true, {"SKU"}},
    {"XV_DESC_NAME", false, {"DESCRIPTION"}},
    {"XV_DESC_PRICE", false, {"DESCRIPTION"}},
    {"IX_QTY_SHIPPED", false, {"QTY", "SHIPPED"}},
    {"IX_QTY_SHIPPED_2", false, {"QTY", "SHIPPED"}},
};

// Scripts every catalog answer the DB2 dictionary reads for APP.PRODUCT. Column rows follow
// kProductColumns order with a 1-based ordinal, and nullability as 1/0. Each index gives one index
// row with a 1/0 unique flag, plus one row per column with its 1-based sequence and "ASC".
void ScriptProductCatalog(TScriptedDatabase &database)
{
    const QString db = database.name();
    QList<QVariantList> columns;
    QList<QVariantList> constraints;
    int position = 0;
    for (const TCatalogColumn &c : kProductColumns) {
        columns << QVariantList{db, "APP", "PRODUCT", c.name, ++position, c.typeName, c.length, c.precision, c.scale,
                                c.nullable ? 1 : 0, c.defaultValue};
        // GENERATED is empty for every column, so none is reported as generated.
        constraints << QVariantList{c.name, c.keySeq, ""};
    }
    database.setMetaRows(TDbMetaKind::Columns, columns);
    QList<QVariantList> indexes;
    QList<QVariantList> indexColumns;
    for (const TCatalogIndex &index : kProductIndexes) {
        indexes << QVariantList{db, "APP", "PRODUCT", db, "APP", index.name, index.unique ? 1 : 0};
        for (int i = 0; i < index.columns.size(); ++i)
            indexColumns << QVariantList{db, "APP", "PRODUCT", db, "APP", index.name, index.columns.at(i), i + 1, "ASC"};
    }
    database.setMetaRows(TDbMetaKind::Indexes, indexes);
    database.setMetaRows(TDbMetaKind::IndexColumns, indexColumns);
    database.answer(kConstraintsSql, {"COLNAME", "KEYSEQ", "GENERATED"}, constraints);
    // LEGACY_T is a structured type: no source type, so its name stays.
    database.answer(kDistinctTypesSql, {"COLNAME", "SOURCENAME", "LENGTH", "SCALE", "CODEPAGE"},
                    {{"ADDRESS", "VARCHAR", 1000, 0, 1208},
                     {"AMOUNT", "DECIMAL", 9, 2, 0},
                     {"BIO", "CLOB", 1048576, 0, 1208}});
}

// Runs the DB2 dictionary against a scripted connection of kind DB2, with no server needed.
class Db2CatalogDdlTest : public TScriptedKindTest
{
protected:
    Db2CatalogDdlTest() : TScriptedKindTest(QStringLiteral("DB2")) {}

    // Order matters: settings load first, and the base SetUp must provide Connection before the
    // dictionary is attached to it. The catalog is scripted last.
    void SetUp() override
    {
        TDBImportSettings::LoadSettings(QString());
        TScriptedKindTest::SetUp();
        Dictionary.SetConnection(Connection.get());
        ScriptProductCatalog(Database);
    }

    // Maps APP.PRODUCT from DB2 into destSchema for destKind, keeping the table name PRODUCT.
    std::unique_ptr<TTableInfo> MappedProduct(const QString &destSchema, const QString &destKind)
    {
        TTableInfoMapper mapper(&Dictionary);
        return mapper.Map("DB2", "APP", "PRODUCT", destSchema, destKind, "PRODUCT");
    }

    TDB2DBDictionary Dictionary;
};

TEST_F(Db2CatalogDdlTest, TheDictionaryDescribesBinaryAndDistinctTypesByWhatTheyHold)
{
    // Expected per column: each distinct type is replaced by its source type. ADDRESS_T becomes
    // varchar(1000), MONEY becomes decimal(9,2), and BIO_T becomes clob with no length. LEGACY_T
    // has no source row and stays as its own lower-cased name. FOR BIT DATA keeps its length
    // inside the type text.
    const std::unique_ptr<TTableInfo> info = Dictionary.GetTableInfo("APP", "PRODUCT");
    const QStringList expected = {
        "PID=varchar(10)", "NAME=varchar(128)", "PRICE=decimal(30,2)", "RATING=decfloat", "DESCRIPTION=xml",
        "PHOTO=blob", "NOTES=long varchar", "NOTES_G=long vargraphic", "TOKEN=char(16) for bit data",
        "PAYLOAD=varchar(3000) for bit data", "OLD_IMAGE=long varchar for bit data", "ADDRESS=varchar(1000)",
        "AMOUNT=decimal(9,2)", "BIO=clob", "LEGACY=legacy_t", "CREATED=timestamp", "SHIPPED=date", "OPENS=time",
        "CODE=char(3)", "EMAIL=varchar(254)", "SKU=varchar(20)", "QTY=integer"};
    EXPECT_EQ(info->FieldTypes.ToLines(), expected);
    // The distinct-types query is the last statement the dictionary sends for this table.
    EXPECT_EQ(TakeLog().last(), kDistinctTypesSql);
}

TEST_F(Db2CatalogDdlTest, GoldenOracleDdl)
{
    const std::unique_ptr<TTableInfo> info = MappedProduct("TGT", "Oracle");
    TOracleTableCreator creator;
    creator.SetTableInfo(info.get());
    // BuildSql fills Sql and ExtraStatements without executing anything.
    creator.BuildSql();
    // Expected per column: DECFLOAT becomes a bare number. XML and both LONG text types become
    // nclob. CHAR FOR BIT DATA becomes raw(16), and the other bit-data types become blob. TIME
    // becomes date. CURRENT TIMESTAMP becomes CURRENT_TIMESTAMP, and numeric defaults are quoted.
    // CODE becomes varchar2(3) without NOT NULL. Lines end in CRLF.
    EXPECT_EQ(creator.Sql(), "create table \"TGT\".\"PRODUCT\" (\r\n"
                             "\"PID\" varchar2(10) not null ,\r\n"
                             "\"NAME\" varchar2(128),\r\n"
                             "\"PRICE\" number(30,2) DEFAULT '0.00'  not null ,\r\n"
                             "\"RATING\" number,\r\n"
                             "\"DESCRIPTION\" nclob,\r\n"
                             "\"PHOTO\" blob,\r\n"
                             "\"NOTES\" nclob,\r\n"
                             "\"NOTES_G\" nclob,\r\n"
                             "\"TOKEN\" raw(16) not null ,\r\n"
                             "\"PAYLOAD\" blob,\r\n"
                             "\"OLD_IMAGE\" blob,\r\n"
                             "\"ADDRESS\" varchar2(1000),\r\n"
                             "\"AMOUNT\" number(9,2) not null ,\r\n"
                             "\"BIO\" clob,\r\n"
                             "\"LEGACY\" clob,\r\n"
                             "\"CREATED\" timestamp DEFAULT CURRENT_TIMESTAMP  not null ,\r\n"
                             "\"SHIPPED\" date not null ,\r\n"
                             "\"OPENS\" date not null ,\r\n"
                             "\"CODE\" varchar2(3) DEFAULT 'ABC' ,\r\n"
                             "\"EMAIL\" varchar2(254),\r\n"
                             "\"SKU\" varchar2(20) not null ,\r\n"
                             "\"QTY\" number DEFAULT '0'  not null ,\r\n"
                             "CONSTRAINT pk_PRODUCT PRIMARY KEY(\"PID\")\r\n"
                             ")");
    // The key's own index goes with the key, the XML value indexes with their
    // large-object column; one index per column list, the unique one kept.
    EXPECT_EQ(creator.ExtraStatements(),
              QStringList({"create unique index UX_PID_NAME_PRODUCT on \"TGT\".\"PRODUCT\" (\"PID\",\"NAME\")",
                           "create unique index UX_NAME_PRODUCT on \"TGT\".\"PRODUCT\" (\"NAME\")",
                           "create unique index UX_EMAIL_PRODUCT on \"TGT\".\"PRODUCT\" (\"EMAIL\")",
                           "create unique index UX_SKU_PRODUCT on \"TGT\".\"PRODUCT\" (\"SKU\")",
                           "create index IX_QTY_SHIPPED_PRODUCT on \"TGT\".\"PRODUCT\" (\"QTY\",\"SHIPPED\")"}));
}

TEST_F(Db2CatalogDdlTest, AFailingIndexIsLoggedAndCountedAndTheOthersStillRun)
{
    const std::unique_ptr<TTableInfo> info = MappedProduct("TGT", "Oracle");
    RecordingSqlExecutor executor;
    executor.failAt = 3; // the table, the first index, then the second index fails
    TOracleTableCreator creator;
    creator.SetSqlExecutor(&executor);
    creator.SetTableInfo(info.get());
    LogCapture log;
    EXPECT_TRUE(creator.CreateTable());
    // Six statements: the table plus five index statements. The failed one is still recorded, and
    // the ones after it still run.
    ASSERT_EQ(executor.statements.size(), 6);
    EXPECT_EQ(executor.statements.mid(1), creator.ExtraStatements());
    // Only the second extra statement, UX_NAME_PRODUCT, is listed as failed.
    EXPECT_EQ(creator.FailedIndexStatements(), QStringList({creator.ExtraStatements().at(1)}));
    // The error entry holds the method name, the statement, a CRLF and the executor's failure
    // text.
    EXPECT_TRUE(log.Contains(LogLevelTag(TLogLevel::Error) + "TOracleTableCreator.CreateIndexes, index not created: "
                             + creator.ExtraStatements().at(1) + "\r\nstatement failed"))
        << log.messages.join('\n').toStdString();

    executor.statements.clear();
    // With no failing position set but every Execute reporting false, CreateIndexes returns its
    // failure count, five, one per extra statement.
    executor.failAt = 0;
    executor.result = false;
    EXPECT_EQ(creator.CreateIndexes(), 5) << "a statement reported as not run counts as failed";
}

class Db2CatalogOnPostgresTest : public PostgresFixture
{
protected:
    // A UUID in the catalog name gives each fixture instance a scripted database that no other
    // test shares.
    Db2CatalogOnPostgresTest()
        : Catalog(QStringLiteral("scripted-") + QUuid::createUuid().toString(QUuid::WithoutBraces))
    {
    }

    // The scripted driver and dialect classes are installed before the PostgreSQL fixture starts.
    // When that fixture is skipped, no catalog is scripted or opened.
    void SetUp() override
    {
        TDBImportSettings::LoadSettings(QString());
        InstallScriptedDriver();
        RegisterDialectClasses();
        PostgresFixture::SetUp();
        if (IsSkipped())
            return;
        ScriptProductCatalog(Catalog);
        CatalogConnection = OpenScriptedConnection(QStringLiteral("DB2"), Catalog);
        Db2Dictionary.SetConnection(CatalogConnection.get());
    }

    QStringList Columns(const QString &table)
    {
        // One "|"-joined row per column in ordinal order. A NULL character length becomes '' so
        // every row has four fields.
        return Rows(QStringLiteral("select column_name, data_type, coalesce(character_maximum_length::text, ''), "
                                   "is_nullable from information_schema.columns where table_schema = '%1' and "
                                   "table_name = '%2' order by ordinal_position")
                        .arg(Schema, table));
    }

    QStringList Indexes(const QString &table)
    {
        // Index definitions are ordered by index name, so the count and contents do not depend on
        // creation order.
        return Rows(QStringLiteral("select indexdef from pg_indexes where schemaname = '%1' and tablename = '%2' "
                                   "order by indexname")
                        .arg(Schema, table));
    }

    TScriptedDatabase Catalog;
    std::unique_ptr<TDbConnection> CatalogConnection;
    TDB2DBDictionary Db2Dictionary;
};

TEST_F(Db2CatalogOnPostgresTest, TheMappedTableTakesWholeValuesNullsWhereTheSourceAllowsThemAndEveryIndex)
{
    TTableInfoMapper mapper(&Db2Dictionary);
    // Source and expected table names are lower case here, while the column names stay upper case
    // and are quoted in the inserts.
    const std::unique_ptr<TTableInfo> info = mapper.Map("DB2", "APP", "product", Schema, "PostgreSQL", "PRODUCT");
    TPostgresTableCreator creator;
    creator.SetSqlExecutor(&Executor);
    creator.SetTableInfo(info.get());
    // On failure, the full generated SQL is printed with the assertion.
    ASSERT_TRUE(creator.CreateTable()) << creator.GetFullSql().toStdString();
    EXPECT_TRUE(creator.FailedIndexStatements().isEmpty()) << creator.GetFullSql().toStdString();

    // Expected per column: DECIMAL and DECFLOAT become numeric without length. CHAR(3) CODE
    // becomes text and nullable. All bit-data types and BLOB become bytea. CLOB, LONG and the
    // structured LEGACY become text.
    EXPECT_EQ(Columns("product"),
              QStringList({"PID|character varying|10|NO", "NAME|character varying|128|YES", "PRICE|numeric||NO",
                           "RATING|numeric||YES", "DESCRIPTION|xml||YES", "PHOTO|bytea||YES", "NOTES|text||YES",
                           "NOTES_G|text||YES", "TOKEN|bytea||NO", "PAYLOAD|bytea||YES", "OLD_IMAGE|bytea||YES",
                           "ADDRESS|character varying|1000|YES", "AMOUNT|numeric||NO", "BIO|text||YES",
                           "LEGACY|text||YES", "CREATED|timestamp without time zone||NO", "SHIPPED|date||NO",
                           "OPENS|time without time zone||NO", "CODE|text||YES", "EMAIL|character varying|254|YES",
                           "SKU|character varying|20|NO", "QTY|integer||NO"}));
    EXPECT_EQ(Indexes("product").size(), 6) << Indexes("product").join('\n').toStdString();

    // Values longer than any fallback length, 34 digits, an XML document,
    // NULL in the nullable unique column twice, '' where NOT NULL was dropped.
    const QString document = "<product>" + QString(3000, 'x') + "</product>";
    // %2 fills both PID and SKU, so the two rows differ in SKU and pass its unique index. EMAIL is
    // left out, giving NULL twice under UX_EMAIL. The ADDRESS value is exactly 1000 characters.
    const QString insert = QStringLiteral(
        "insert into \"%1\".\"product\" (\"PID\", \"RATING\", \"DESCRIPTION\", \"TOKEN\", \"ADDRESS\", \"AMOUNT\", "
        "\"SHIPPED\", \"OPENS\", \"CODE\", \"SKU\") values ('%2', 1234567890.123456789012345678901234, '%3', "
        "'\\x00112233445566778899aabbccddeeff', '%4', 12.5, date '2024-01-02', time '10:00', '', '%2')");
    Executor.Execute(insert.arg(Schema, "P1", document, QString(1000, 'a')));
    Executor.Execute(insert.arg(Schema, "P2", document, QString(1000, 'b')));
    EXPECT_EQ(Rows(QStringLiteral("select \"PID\", \"RATING\", length(\"DESCRIPTION\"::text), \"EMAIL\" is null, "
                                  "\"CODE\" from \"%1\".\"product\" order by 1").arg(Schema)),
              QStringList({"P1|1234567890.123456789012345678901234|3019|True|",
                           "P2|1234567890.123456789012345678901234|3019|True|"}));
}

TEST_F(Db2CatalogOnPostgresTest, ARefusedIndexLeavesTheTableItsRowsAndTheOtherIndexes)
{
    TTableInfoMapper mapper(&Db2Dictionary);
    const std::unique_ptr<TTableInfo> info = mapper.Map("DB2", "APP", "product", Schema, "PostgreSQL", "PRODUCT");
    TPostgresTableCreator creator;
    creator.SetSqlExecutor(&Executor);
    creator.SetTableInfo(info.get());
    // The table is created without its indexes, so rows can go in before any unique index exists.
    ASSERT_TRUE(creator.CreateTableWithoutIndexes());
    // Rows loaded before the indexes break the unique index on SKU.
    const QString insert = QStringLiteral(
        "insert into \"%1\".\"product\" (\"PID\", \"TOKEN\", \"AMOUNT\", \"SHIPPED\", \"OPENS\", \"SKU\") "
        "values ('%2', '\\x00', 1, date '2024-01-02', time '10:00', 'same')");
    Executor.Execute(insert.arg(Schema, "P1"));
    Executor.Execute(insert.arg(Schema, "P2"));
    LogCapture log;
    // CreateIndexes returns how many index statements failed. Both rows carry SKU 'same', so only
    // the SKU unique index is refused.
    EXPECT_EQ(creator.CreateIndexes(), 1);
    ASSERT_EQ(creator.FailedIndexStatements().size(), 1);
    EXPECT_TRUE(creator.FailedIndexStatements().first().contains("(\"SKU\")"));
    EXPECT_TRUE(log.Contains("index not created: " + creator.FailedIndexStatements().first()));
    // The refused index is absent, the remaining five exist, and both rows are still there.
    EXPECT_EQ(Indexes("product").size(), 5);
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from \"%1\".\"product\"").arg(Schema)), QStringList({"2"}));
}

} // namespace
