// The generated DDL and DML whose syntax PostgreSQL shares with Oracle (and
// DB2), run on the real test server so that a text no database would take
// is caught.
#include "app/DBImportSettings.h"
#include "db/db2/DB2DBClassInit.h"
#include "db/oracle/OracleDBClassInit.h"
#include "formats/FormatClassInit.h"
#include "schema/CreateDestTableCommand.h"
#include "schema/DBTableStruct.h"
#include "schema/SchemaClassInit.h"
#include "schema/SqlCreator.h"
#include "schema/TableInfoMapper.h"
#include "schema/oracle/OracleTableCreator.h"

#include "PostgresTestSupport.h"
#include "QtPrinters.h"

#include <QFile>
#include <QTemporaryDir>

namespace {

// Appends a column with every flag off ("0", uniqueness "No"). Callers overwrite single entries
// afterwards, for example PrimaryKey "-1" to make a key. The order of FieldNames is the column
// order of the created table.
void AddColumn(TTableInfo &info, const QString &name, const QString &type)
{
    info.FieldNames << name;
    info.FieldTypes.SetValue(name, type);
    info.PrimaryKey.SetValue(name, "0");
    info.NotNull.SetValue(name, "0");
    info.Identity.SetValue(name, "0");
    info.Uniqueness.SetValue(name, "No");
}

class PostgresSchemaTest : public PostgresFixture
{
protected:
    // The format, DB2, Oracle and schema classes are registered before the fixture opens the
    // server. Loading settings from an empty path resets them.
    void SetUp() override
    {
        QLocale::setDefault(QLocale::c());
        RegisterFormatClasses();
        RegisterDB2DBClasses();
        RegisterOracleDBClasses();
        RegisterSchemaClasses();
        TDBImportSettings::LoadSettings(QString());
        PostgresFixture::SetUp();
    }

    void TearDown() override
    {
        // Resets the settings again, so a config file loaded by one test does not carry into the
        // next.
        TDBImportSettings::LoadSettings(QString());
        PostgresFixture::TearDown();
    }

    // Quotes the text as it is, without doubling quotes. It only suits names like the generated
    // schema and the table names used here.
    QString Literal(const QString &text) const { return "'" + text + "'"; }

    // Each column is returned as "name|type|nullable". The domain name comes first, so the
    // fixture's Oracle-like domains show as number or clob rather than numeric or text.
    QStringList Columns(const QString &table)
    {
        return Rows(QStringLiteral("select column_name, coalesce(domain_name, data_type), is_nullable "
                                   "from information_schema.columns where table_schema = %1 and table_name = %2 "
                                   "order by ordinal_position")
                        .arg(Literal(Schema), Literal(table)));
    }

    // Sorted by name, so the expected lists do not depend on creation order.
    QStringList Indexes(const QString &table)
    {
        return Rows(QStringLiteral("select indexname from pg_indexes where schemaname = %1 and tablename = %2 "
                                   "order by indexname")
                        .arg(Literal(Schema), Literal(table)));
    }

    // An Oracle table whose types PostgreSQL knows as well.
    void CreatePeopleTable(TOracleTableCreator &creator, TTableInfo &info)
    {
        info.Schema = Schema;
        info.Table = "people";
        AddColumn(info, "ID", "number");
        AddColumn(info, "NAME", "varchar(40)");
        AddColumn(info, "BORN", "date");
        AddColumn(info, "SEEN", "timestamp");
        AddColumn(info, "NOTE", "clob");
        // "-1" marks ID as the primary key, so the table gets a key constraint.
        info.PrimaryKey.SetValue("ID", "-1");
        creator.SetSqlExecutor(&Executor);
        creator.SetTableInfo(&info);
        // A fatal assertion in a helper only leaves the helper; the calling test goes on running.
        ASSERT_TRUE(creator.CreateTable());
    }

    void DefinePeopleStruct(TDBTableStruct &table, const QString &loadType)
    {
        // Uses the Oracle kind with the fixture's connection and catalog dictionary, so the
        // generated SQL is Oracle syntax run on PostgreSQL.
        table.SetDatabase("Oracle", &Connection, &Dictionary);
        table.Schema = Schema;
        table.Table = "people";
        table.LoadType = loadType;
        table.UpdateKey = "ID";
        table.SetFieldNames({"ID", "NAME", "BORN", "SEEN", "NOTE"});
        table.DataTypes = {{"ID", ftInteger}, {"NAME", ftString}, {"BORN", ftDateTime}, {"SEEN", ftTimeStamp},
                           {"NOTE", ftMemo}};
        // Both formats are parsed on the server through the to_date and to_timestamp calls in the
        // generated SQL.
        table.DateFormats.SetValue("BORN", "YYYY-MM-DD");
        table.DateFormats.SetValue("SEEN", "YYYY-MM-DD HH24:MI:SS.FF3");
    }

    // Binds values by the creator's parameter names in field order 0 to 4. Dates and times go in
    // as text, so the server-side conversion expressions do the parsing.
    void RunWithParams(const QString &sql, const TSqlCreator &creator, int id, const QString &name, const QString &born,
                       const QString &seen, const QString &note)
    {
        TDbQuery query(&Connection);
        query.setSql(sql);
        query.paramByName(creator.GetParamName(0)).setInt32(id);
        query.paramByName(creator.GetParamName(1)).setText(name);
        query.paramByName(creator.GetParamName(2)).setText(born);
        query.paramByName(creator.GetParamName(3)).setText(seen);
        query.paramByName(creator.GetParamName(4)).setText(note);
        query.execute();
    }
};

TEST_F(PostgresSchemaTest, MappedDb2TableIsCreatedWithKeyDefaultsAndIndexes)
{
    auto source = std::make_unique<TTableInfo>();
    source->Schema = "DB2ADMIN";
    source->Table = "ORDER_LINES";
    const QList<std::pair<QString, QString>> columns = {
        {"ID", "integer"}, {"SMALL", "smallint"}, {"BIG", "bigint"}, {"R", "real"}, {"D", "double"},
        {"CODE", "character(10)"}, {"DAY", "date"}, {"AT", "time"}, {"STAMP", "timestamp"}, {"PHOTO", "blob"},
        {"NOTE", "clob"}, {"DOC", "dbclob"}, {"LV", "long varchar"}, {"LVG", "long vargraphic"},
        {"WIDE", "varchar(3000)"},
    };
    for (const auto &[name, type] : columns)
        AddColumn(*source, name, type);
    // "-1" marks ID as an identity. After mapping, that column comes out NOT NULL.
    source->Identity.SetValue("ID", "-1");
    // The default is an SQL literal whose quote is already doubled.
    source->Defaults.SetValue("CODE", "'it''s'");
    source->Defaults.SetValue("STAMP", "CURRENT TIMESTAMP");
    source->Defaults.SetValue("BIG", "NULL");
    source->IndexColumns.SetValue("UX_CODE", "CODE");
    source->Uniqueness.SetValue("UX_CODE", "UNIQUE");
    source->IndexColumns.SetValue("UX_NOTE", "NOTE");
    source->Uniqueness.SetValue("UX_NOTE", "UNIQUE");
    // The dot and the space in this index name are dropped in the created name: "IX.DAY AT"
    // becomes ix_dayat_orderlines_2024.
    source->IndexColumns.SetValue("IX.DAY AT", "DAY,AT");
    source->Uniqueness.SetValue("IX.DAY AT", "NON_UNIQUE");

    TTableInfoMapper mapper;
    // The target table keeps the name "order lines-2024" as given. Constraint and index names
    // instead use the cleaned form orderlines_2024.
    auto info = mapper.MapInfo(std::move(source), "DB2", Schema, "order lines-2024", "Oracle");
    TOracleTableCreator creator;
    creator.SetSqlExecutor(&Executor);
    creator.SetTableInfo(info.get());
    ASSERT_TRUE(creator.CreateTable()) << creator.GetFullSql().toStdString();

    // The mapping this checks: DB2 integer types become number, time becomes date, and dbclob,
    // long varchar and long vargraphic become nclob. varchar(3000) becomes clob, and character(10)
    // stays character.
    EXPECT_EQ(Columns("order lines-2024"),
              QStringList({"ID|number|NO", "SMALL|number|YES", "BIG|number|YES", "R|number|YES", "D|number|YES",
                           "CODE|character|YES", "DAY|date|YES", "AT|date|YES",
                           "STAMP|timestamp without time zone|YES", "PHOTO|blob|YES", "NOTE|clob|YES",
                           "DOC|nclob|YES", "LV|nclob|YES", "LVG|nclob|YES", "WIDE|clob|YES"}));
    // Only one primary key exists in the schema, and it is named after the cleaned table name.
    EXPECT_EQ(Rows(QStringLiteral("select conname from pg_constraint c join pg_namespace n on n.oid = c.connamespace "
                                  "where n.nspname = %1 and contype = 'p'").arg(Literal(Schema))),
              QStringList({"pk_orderlines_2024"}));
    // UX_NOTE is on a clob column and is not among the created indexes.
    EXPECT_EQ(Indexes("order lines-2024"),
              QStringList({"ix_dayat_orderlines_2024", "pk_orderlines_2024", "ux_code_orderlines_2024"}));

    // The defaults reach the server as written: the quote stays one quote.
    Executor.Execute(QStringLiteral("insert into \"%1\".\"order lines-2024\" (\"ID\") values (1)").arg(Schema));
    // CODE is character(10), so "it's" (4 characters) comes back padded with 6 spaces.
    EXPECT_EQ(Rows(QStringLiteral("select \"CODE\", \"STAMP\" is not null, \"BIG\" is null from \"%1\".\"order lines-2024\"")
                       .arg(Schema)),
              QStringList({"it's      |True|True"}));
}

TEST_F(PostgresSchemaTest, InsertUpdateMergeAndDeleteWithParameters)
{
    TOracleTableCreator ddl;
    TTableInfo info;
    CreatePeopleTable(ddl, info);

    TDBTableStruct table;
    DefinePeopleStruct(table, "Append");
    TSqlCreator creator;
    creator.SetTableStruct(&table);
    // BuildSql is called on each run and gives the same insert while LoadType stays "Append".
    RunWithParams(creator.BuildSql(), creator, 1, "Ann", "2020-01-05", "2021-02-03 04:05:06.789", "first");
    RunWithParams(creator.BuildSql(), creator, 2, "Bob", "1999-12-31", "2000-01-01 00:00:00.000", "second");

    table.LoadType = "Update";
    // Changing LoadType on the same struct changes what the next BuildSql produces. Here the .500
    // fraction is later read back as .5.
    RunWithParams(creator.BuildSql(), creator, 1, "Anna", "2020-01-06", "2021-02-03 04:05:06.500", "changed");

    table.LoadType = "Upsert";
    // One MERGE text serves both cases: key 2 exists and is updated, key 3 does not and is
    // inserted.
    const QString merge = creator.BuildSql();
    RunWithParams(merge, creator, 2, "Bobby", "1999-12-30", "2000-01-01 00:00:00.001", "merged");
    RunWithParams(merge, creator, 3, "Cy", "2001-01-01", "2001-01-01 01:01:01.000", "new");

    // Dates and times as the server's own text.
    EXPECT_EQ(Rows(QStringLiteral("select \"ID\", \"NAME\", \"BORN\"::text, \"SEEN\"::text, \"NOTE\" from \"%1\".people "
                                  "order by 1").arg(Schema)),
              QStringList({"1|Anna|2020-01-06|2021-02-03 04:05:06.5|changed",
                           "2|Bobby|1999-12-30|2000-01-01 00:00:00.001|merged",
                           "3|Cy|2001-01-01|2001-01-01 01:01:01|new"}));

    // The delete has no where clause, so every row goes.
    Executor.Execute(creator.BuildDeleteSql());
    EXPECT_TRUE(Rows(QStringLiteral("select * from \"%1\".people").arg(Schema)).isEmpty());
}

TEST_F(PostgresSchemaTest, ScriptLiteralsRunAsWritten)
{
    TOracleTableCreator ddl;
    TTableInfo info;
    CreatePeopleTable(ddl, info);

    TDBTableStruct table;
    DefinePeopleStruct(table, "Append");
    // With DataTypes cleared, only NumberColumns marks a number, so ID takes the literal 15 and
    // the other fields are classified without declared types.
    table.DataTypes.clear();
    table.NumberColumns.Append("ID");
    TSqlCreator creator;
    creator.SetTableStruct(&table);
    QString sql = creator.BuildSql();
    sql = creator.RenderValue(sql, 0, "(15)");
    // The text ":p_NOTE_0" inside this literal must survive the later rendering of field 4. BORN's
    // 1899-12-30 is a null-date text and ends up null.
    sql = creator.RenderValue(sql, 1, "O'Neil :p_NOTE_0");
    sql = creator.RenderValue(sql, 2, "1899-12-30");
    sql = creator.RenderValue(sql, 3, "2021-02-03 04:05:06.789");
    sql = creator.RenderValue(sql, 4, "line1\r\nline2");
    // In the stored note the CR LF becomes two spaces, as the expected row shows.
    Executor.Execute(sql);
    // Without field types SEEN is converted as a date; the server's date type keeps no time.
    EXPECT_EQ(Rows(QStringLiteral("select \"ID\", \"NAME\", \"BORN\" is null, \"SEEN\"::date::text, \"NOTE\" from \"%1\".people")
                       .arg(Schema)),
              QStringList({"15|O'Neil :p_NOTE_0|True|2021-02-03|line1  line2"}));
}

TEST_F(PostgresSchemaTest, StructureReadFromTheDatabase)
{
    TOracleTableCreator ddl;
    TTableInfo info;
    CreatePeopleTable(ddl, info);

    TDBTableStruct table;
    table.SetDatabase("Oracle", &Connection, &Dictionary);
    table.Schema = Schema;
    table.Table = "people";
    // Reads columns and types from the server catalog through the dictionary.
    table.FillStruct();
    EXPECT_EQ(table.FieldNames.Items(), QStringList({"ID", "NAME", "BORN", "SEEN", "NOTE"}));
    EXPECT_EQ(table.SourceFieldNames.Items(), table.FieldNames.Items());
    EXPECT_EQ(table.DBTypes.Names(), table.FieldNames.Items());
    EXPECT_EQ(table.DBTypes.Value("NAME"), "varchar(40)");
    // The date column maps to ftDate, while SEEN (timestamp) counts as date-time.
    EXPECT_EQ(table.DataType("BORN"), ftDate);
    EXPECT_TRUE(table.IsDateTimeField("SEEN"));
    EXPECT_FALSE(table.IsDateTimeField("NAME"));

    // Replaces FieldNames with the column names the query returns.
    table.FetchFieldNamesAndTypes("select 1 as a, 'x' as b");
    EXPECT_EQ(table.FieldNames.Items(), QStringList({"a", "b"}));
    // Two result columns with the same name make it raise.
    EXPECT_THROW(table.FetchFieldNamesAndTypes("select 1 as a, 2 as a"), AppException);
    table.Table = "missing";
    // A table that is not in the catalog makes it raise.
    EXPECT_THROW(table.FillStruct(), AppException);
}

TEST_F(PostgresSchemaTest, UnattendedCreationFromASourceTableDefersItsIndexes)
{
    // Without a schema prefix the source lands in the test schema, which is the search path.
    Executor.Execute(QStringLiteral("create table src (id integer primary key, code varchar(20) unique, "
                                    "note text, amount numeric(10,2) default 0, created timestamp default now());\n"
                                    "create index src_note on src (note)"));
    // The target kind is DB2, but the statements run on PostgreSQL, which has to accept the DB2
    // syntax generated for these types.
    TCreateDestTableCommand command("DB2", &Executor, &Dictionary);
    QString created;
    command.CreateFromSourceTable("PostgreSQL", Schema, created, "SRC_COPY", Schema, "DB2", "src");
    EXPECT_EQ(created, "SRC_COPY");
    // For DB2, text becomes clob (a domain here), and varchar stays character varying.
    EXPECT_EQ(Columns("SRC_COPY"), QStringList({"id|integer|NO", "code|character varying|YES", "note|clob|YES",
                                                "amount|numeric|YES", "created|timestamp without time zone|YES"}));
    // Only the table exists at this point; indexes wait for CreateIndexes.
    EXPECT_TRUE(Indexes("SRC_COPY").isEmpty());
    command.CreateIndexes();
    // The index on the text column (a clob for DB2) is not carried over.
    EXPECT_EQ(Indexes("SRC_COPY"), QStringList({"src_code_key_src_copy", "src_pkey_src_copy"}));
    Executor.Execute(QStringLiteral("insert into \"%1\".\"SRC_COPY\" (id, code) values (1, 'a')").arg(Schema));
    // The source defaults are carried over: amount gives 0.00 and created is filled.
    EXPECT_EQ(Rows(QStringLiteral("select amount, created is not null from \"%1\".\"SRC_COPY\"").arg(Schema)),
              QStringList({"0.00|True"}));
}

TEST_F(PostgresSchemaTest, UnattendedCreationFromAFieldList)
{
    QTemporaryDir dir;
    QFile config(dir.filePath("config.ini"));
    ASSERT_TRUE(config.open(QIODevice::WriteOnly));
    // DefaultFieldType makes an untyped field such as "remark" a clob; without the setting it maps
    // to nvarchar2(255) for Oracle.
    config.write("[DBImport]\nDefaultFieldType=clob\n");
    config.close();
    TDBImportSettings::LoadSettings(config.fileName());
    TCreateDestTableCommand command("Oracle", &Executor, &Dictionary);
    QString created;
    // Names are cleaned and upper-cased: "order-date (UTC)" becomes ORDER_DATE_UTC, and ß becomes
    // SS in GRÖSSE.
    command.CreateFromFieldList(Schema, "order items", created,
                                {"ID=number", "order-date (UTC)=date", "remark", QString::fromUtf8("Größe=number")});
    EXPECT_EQ(created, "ORDER_ITEMS");
    // A field list carries no NOT NULL, so every column is nullable.
    EXPECT_EQ(Columns("ORDER_ITEMS"), QStringList({"ID|number|YES", "ORDER_DATE_UTC|date|YES", "REMARK|clob|YES",
                                                   QString::fromUtf8("GRÖSSE|number|YES")}));
}

} // namespace
