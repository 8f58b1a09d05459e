/*
 * Tests the Oracle dictionary by scripting the exact catalog queries it sends and the rows they
 * return. The fixture creates the dictionary from its qualified class name through RTTI and
 * connects it after the base SetUp. ScriptEmpTable answers the column, index and primary-key
 * queries for SCOTT.EMP. The tests then check how those rows become a TTableInfo, that every
 * catalog error reaches the caller, and the order of the statements sent. TrimDequote is tested
 * separately on its own.
 */
#include "app/AppException.h"
#include "app/Log.h"
#include "app/Logger.h"
#include "app/RecordingAppender.h"
#include "app/RttiUtil.h"
#include "db/dialect/DialectTestSupport.h"
#include "db/oracle/OracleClientUtil.h"
#include "db/oracle/OracleDBDictionary.h"

namespace {

const QVariant kNull;

// ownerPart sits between the table filter and ORDER BY, so the spaces in it must match the
// dictionary's text exactly: " and OWNER='SCOTT' " gives two spaces on each side.
QString ColumnsSql(const QString &ownerPart)
{
    return QStringLiteral("SELECT COLUMN_NAME,DATA_TYPE,CHAR_LENGTH,DATA_PRECISION,DATA_SCALE, NULLABLE, DATA_DEFAULT "
                          "FROM ALL_TAB_COLUMNS WHERE TABLE_NAME='EMP' ") +
           ownerPart + QStringLiteral(" order by COLUMN_ID");
}

// The index query reads the user_* views yet still filters by table owner.
const QString kIndexSql = QStringLiteral(
    "SELECT c.column_name, i.index_name, i.uniqueness FROM user_ind_columns c, user_indexes i where "
    "c.index_name=i.index_name and c.table_name=i.table_name and i.TABLE_NAME='EMP'  and i.TABLE_OWNER='SCOTT' ");
const QString kPrimaryKeySql = QStringLiteral(
    "SELECT cols.column_name FROM all_constraints cons, all_cons_columns cols WHERE cons.constraint_type = 'P' AND "
    "cons.constraint_name = cols.constraint_name AND cons.table_name = cols.table_name AND cons.owner = cols.owner "
    "AND cons.table_name='EMP' AND cons.owner='SCOTT' ");
const QStringList kColumnNames = {"COLUMN_NAME", "DATA_TYPE",  "CHAR_LENGTH", "DATA_PRECISION",
                                  "DATA_SCALE",  "NULLABLE", "DATA_DEFAULT"};

class OracleDBDictionaryTest : public TScriptedKindTest
{
protected:
    OracleDBDictionaryTest() : TScriptedKindTest(QStringLiteral("Oracle")) {}

    void SetUp() override
    {
        TScriptedKindTest::SetUp();
        ASSERT_NO_FATAL_FAILURE();
        // Creation by name only works because the base SetUp has already registered the dialect
        // classes.
        Dictionary = TRttiUtil::CreateAs<TDBDictionary>(QStringLiteral("UOracleDBDictionary.TOracleDBDictionary"));
        Dictionary->SetConnection(Connection.get());
    }

    void ScriptEmpTable()
    {
        // The columns are COLUMN_NAME, DATA_TYPE, CHAR_LENGTH, DATA_PRECISION, DATA_SCALE,
        // NULLABLE and DATA_DEFAULT; the length and numeric columns may be null.
        Database.answer(ColumnsSql(QStringLiteral(" and OWNER='SCOTT' ")), kColumnNames,
                        {
                            {"EMPNO", "NUMBER", 0, 4, 0, "N", kNull},
                            {"ENAME", "VARCHAR2", 40, kNull, kNull, "Y", kNull},
                            {"SAL", "NUMBER", 0, kNull, kNull, "Y", "0"},
                            {"HIREDATE", "DATE", 0, kNull, kNull, "N", "sysdate "},
                            {"NOTE", "NVARCHAR2", 100, kNull, kNull, "Y", kNull},
                            {"CODE", "CHAR", 3, kNull, kNull, "Y", kNull},
                            {"STAMP", "TIMESTAMP(6)", 0, kNull, 6, "Y", kNull},
                        });
        // The two UX_NAME_CODE rows must merge into one index whose columns follow the row order.
        Database.answer(kIndexSql, {"COLUMN_NAME", "INDEX_NAME", "UNIQUENESS"},
                        {
                            {"EMPNO", "PK_EMP", "UNIQUE"},
                            {"ENAME", "UX_NAME_CODE", "UNIQUE"},
                            {"CODE", "UX_NAME_CODE", "UNIQUE"},
                            {"HIREDATE", "IX_HIRED", "NONUNIQUE"},
                        });
        Database.answer(kPrimaryKeySql, {"COLUMN_NAME"}, {{"EMPNO"}});
    }

    std::unique_ptr<TDBDictionary> Dictionary;
};

TEST_F(OracleDBDictionaryTest, TableInfoFromThreeCatalogQueries)
{
    ScriptEmpTable();
    RecordingAppender appender(TLogLevel::Info);
    TLog::GetLogger()->AddAppender(&appender);
    // The appender is attached only around this call, so it records just the Info message of
    // GetTableInfo.
    const std::unique_ptr<TTableInfo> info = Dictionary->GetTableInfo(QStringLiteral("SCOTT"), QStringLiteral("EMP"));
    TLog::GetLogger()->RemoveAppender(&appender);

    EXPECT_EQ(info->FieldNames, QStringList({"EMPNO", "ENAME", "SAL", "HIREDATE", "NOTE", "CODE", "STAMP"}));
    // Type names are lower-cased. NUMBER gets "(precision,scale)", where nulls leave the parts
    // empty as in number(,); character types take CHAR_LENGTH; DATE has no suffix; TIMESTAMP(6)
    // keeps its own text.
    EXPECT_EQ(info->FieldTypes.ToLines(),
              QStringList({"EMPNO=number(4,0)", "ENAME=varchar2(40)", "SAL=number(,)", "HIREDATE=date",
                           "NOTE=nvarchar2(100)", "CODE=char(3)", "STAMP=timestamp(6)"}));
    // NULLABLE "N" maps to -1 and "Y" maps to 0.
    EXPECT_EQ(info->NotNull.ToLines(),
              QStringList({"EMPNO=-1", "ENAME=0", "SAL=0", "HIREDATE=-1", "NOTE=0", "CODE=0", "STAMP=0"}));
    // Defaults are kept untrimmed, trailing blank included.
    EXPECT_EQ(info->Defaults.Value(QStringLiteral("HIREDATE")), QStringLiteral("sysdate "));
    EXPECT_EQ(info->Defaults.Value(QStringLiteral("SAL")), QStringLiteral("0"));
    EXPECT_EQ(info->IndexColumns.ToLines(), QStringList({"PK_EMP=EMPNO", "UX_NAME_CODE=ENAME,CODE", "IX_HIRED=HIREDATE"}));
    EXPECT_EQ(info->Uniqueness.Value(QStringLiteral("PK_EMP")), QStringLiteral("UNIQUE"));
    // NONUNIQUE becomes NON_UNIQUE, and a name that is no index, such as ENAME, gives "No".
    EXPECT_EQ(info->Uniqueness.Value(QStringLiteral("IX_HIRED")), QStringLiteral("NON_UNIQUE"));
    EXPECT_EQ(info->Uniqueness.Value(QStringLiteral("ENAME")), QStringLiteral("No"));
    EXPECT_EQ(info->PrimaryKey.ToLines(), QStringList({"EMPNO=-1"}));
    EXPECT_TRUE(info->Identity.IsEmpty());

    EXPECT_EQ(TakeLog(), QStringList({ColumnsSql(QStringLiteral(" and OWNER='SCOTT' ")), kIndexSql, kPrimaryKeySql}));
    EXPECT_EQ(appender.messages,
              QStringList({LogLevelTag(TLogLevel::Info) + QStringLiteral("TOracleDBDictionary.GetTableInfo: SCOTT.EMP")}));
}

TEST_F(OracleDBDictionaryTest, QuotedNamesAreComparedAsTheCatalogStoresThem)
{
    ScriptEmpTable();
    const std::unique_ptr<TTableInfo> info =
        Dictionary->GetTableInfo(QStringLiteral(" \"SCOTT\" "), QStringLiteral("\"EMP\""));
    EXPECT_EQ(info->FieldNames.size(), 7);
    EXPECT_EQ(info->Schema, QStringLiteral(" \"SCOTT\" "));
    EXPECT_EQ(TakeLog().size(), 3);
}

TEST_F(OracleDBDictionaryTest, TableInfoWithoutSchemaLeavesTheOwnerOut)
{
    // Without a schema, all three queries drop their owner filter.
    Database.answer(ColumnsSql(QString()), kColumnNames, {{"ID", "NUMBER", 0, 10, 0, "N", kNull}});
    Database.answer(QStringLiteral("SELECT c.column_name, i.index_name, i.uniqueness FROM user_ind_columns c, "
                                   "user_indexes i where c.index_name=i.index_name and c.table_name=i.table_name and "
                                   "i.TABLE_NAME='EMP' "),
                    {"COLUMN_NAME", "INDEX_NAME", "UNIQUENESS"}, {});
    Database.answer(QStringLiteral("SELECT cols.column_name FROM all_constraints cons, all_cons_columns cols WHERE "
                                   "cons.constraint_type = 'P' AND cons.constraint_name = cols.constraint_name AND "
                                   "cons.table_name = cols.table_name AND cons.owner = cols.owner AND "
                                   "cons.table_name='EMP' "),
                    {"COLUMN_NAME"}, {{"ID"}});
    const std::unique_ptr<TTableInfo> info = Dictionary->GetTableInfo(QString(), QStringLiteral("EMP"));
    EXPECT_EQ(info->FieldTypes.ToLines(), QStringList({"ID=number(10,0)"}));
    EXPECT_TRUE(info->IsPrimaryKey(QStringLiteral("ID")));
}

TEST_F(OracleDBDictionaryTest, EachCatalogErrorReachesTheCaller)
{
    // Each round scripts all three answers and then makes one of them fail. The server message
    // must arrive unchanged in an AppException.
    for (const QString &failing : {ColumnsSql(QStringLiteral(" and OWNER='SCOTT' ")), kIndexSql, kPrimaryKeySql}) {
        ScriptEmpTable();
        Database.fail(failing, QStringLiteral("ORA-00942: table or view does not exist"));
        try {
            Dictionary->GetTableInfo(QStringLiteral("SCOTT"), QStringLiteral("EMP"));
            ADD_FAILURE() << "swallowed: " << failing.toStdString();
        } catch (const AppException &error) {
            EXPECT_EQ(error.message(), QStringLiteral("ORA-00942: table or view does not exist"));
        }
    }
}

TEST_F(OracleDBDictionaryTest, FieldTypesAsTheCatalogSpellsThem)
{
    const QStringList columns = {"COLUMN_NAME", "DATA_TYPE"};
    // GetDBFieldTypes sends a two-column query and returns the types as the catalog spells them,
    // in upper case and with no length.
    Database.answer(QStringLiteral("SELECT COLUMN_NAME,DATA_TYPE FROM ALL_TAB_COLUMNS WHERE TABLE_NAME='EMP'  and "
                                   "OWNER='SCOTT'  order by COLUMN_ID"),
                    columns, {{"ENAME", "VARCHAR2"}, {"SAL", "NUMBER"}, {"STAMP", "TIMESTAMP(6)"}});
    // The quote in IT'S is doubled inside the literal. The empty schema removes the owner filter.
    Database.answer(QStringLiteral("SELECT COLUMN_NAME,DATA_TYPE FROM ALL_TAB_COLUMNS WHERE TABLE_NAME='IT''S'  "
                                   "order by COLUMN_ID"),
                    columns, {{"X", "CLOB"}});
    EXPECT_EQ(Dictionary->GetDBFieldTypes(QStringLiteral("SCOTT"), QStringLiteral("EMP")).ToLines(),
              QStringList({"ENAME=VARCHAR2", "SAL=NUMBER", "STAMP=TIMESTAMP(6)"}));
    EXPECT_EQ(Dictionary->GetDBFieldTypes(QString(), QStringLiteral("IT'S")).ToLines(), QStringList({"X=CLOB"}));
}

TEST_F(OracleDBDictionaryTest, SchemasPropagateErrorsDefaultSchemaSwallowsThem)
{
    const QString schemas = QStringLiteral(
        "select username from sys.all_users  union all  select 'PUBLIC' username from dual  order by 1");
    const QString current = QStringLiteral("select SYS_CONTEXT('USERENV','CURRENT_SCHEMA') CURRENT_SCHEMA from dual");
    Database.answer(schemas, {"USERNAME"}, {{"HR"}, {"PUBLIC"}, {"SCOTT"}});
    // The default schema is trimmed, so " SCOTT " becomes SCOTT.
    Database.answer(current, {"CURRENT_SCHEMA"}, {{" SCOTT "}});
    EXPECT_EQ(Dictionary->GetSchemas(), QStringList({"HR", "PUBLIC", "SCOTT"}));
    EXPECT_EQ(Dictionary->GetDefaultSchema(), QStringLiteral("SCOTT"));

    Database.fail(schemas, QStringLiteral("ORA-01031: insufficient privileges"));
    Database.fail(current, QStringLiteral("ORA-01031: insufficient privileges"));
    // With both queries failing, GetSchemas raises while GetDefaultSchema returns an empty string.
    EXPECT_THROW(Dictionary->GetSchemas(), AppException);
    EXPECT_EQ(Dictionary->GetDefaultSchema(), QString());
}

TEST_F(OracleDBDictionaryTest, RecordCountSupportAsksNoServer)
{
    // The answer comes from the text alone, so the log stays empty.
    EXPECT_TRUE(Dictionary->SupportsRecordCount(QStringLiteral("select * from emp")));
    EXPECT_FALSE(Dictionary->SupportsRecordCount(QStringLiteral("select * from s pivot (sum(x) for y in (1))")));
    EXPECT_TRUE(TakeLog().isEmpty());
}

TEST(TrimDequoteTest, RemovesTheQuotesOfOneQuotedIdentifier)
{
    const struct
    {
        const char *name;
        const char *expected;
    } cases[] = {
        {"  SCOTT  ", "SCOTT"},
        {" \"Scott\" ", "Scott"},
        {"\"say \"\"hi\"\"\"", "say \"hi\""},
        {"\"\"", ""},
        {"\"open", "\"open"},
        {"\"a\".\"b\"", "\"a\".\"b\""},
        {"plain\"inner", "plain\"inner"},
        {"", ""},
    };
    // TrimDequote trims the name, then removes the quotes of a single whole quoted identifier and
    // undoubles its inner quotes. An unbalanced quote, a dotted pair, or a quote inside a plain
    // name is left as it is.
    for (const auto &c : cases)
        EXPECT_EQ(TrimDequote(QString::fromUtf8(c.name)), QString::fromUtf8(c.expected)) << c.name;
}

} // namespace
