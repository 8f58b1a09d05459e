/*
 * Runs the table-creation commands without windows. A recording dialog is installed in place of
 * the create-table dialog, and RecordingSqlExecutor keeps statements instead of running them.
 * Tests check the fixed error when no dialog is installed and how names and query field types map
 * to target types. They also check what the dialog is handed for query, table and empty sources,
 * and that the field-list path refuses duplicate columns before it executes anything. One test
 * reads a real source table through the PostgreSQL fixture.
 */
#include "app/AppException.h"
#include "db/db2/DB2DBClassInit.h"
#include "db/oracle/OracleDBClassInit.h"
#include "schema/CreateDestTableCommand.h"
#include "schema/CreateTableCommand.h"
#include "schema/CreateTableDialog.h"
#include "schema/DestTableCreator.h"
#include "schema/DestTableSource.h"
#include "schema/NewTableCreator.h"
#include "schema/SchemaClassInit.h"
#include "schema/TableCreateHelper.h"
#include "schema/oracle/OracleTableCreator.h"

#include "LogCapture.h"
#include "PostgresTestSupport.h"
#include "QtPrinters.h"
#include "RecordingSqlExecutor.h"
#include "support/ErrorOf.h"

#include <optional>

namespace {

// What the dialog was handed; outlives the dialog, which its command frees.
struct DialogRecord
{
    TTableCreator *creator = nullptr;
    TDBDictionary *dictionary = nullptr;
    QString schema;
    QString tableName;
    // When not empty, ShowModal replaces tableName with this, as a user renaming the table would.
    QString finalName;
    TNameValueList fields;
    bool filledFromFields = false;
    // Empty until LoadTableInfo runs, so a test can tell whether the dialog got a table
    // description at all.
    std::optional<TTableInfo> info;
    // Counts ShowModal calls.
    int shown = 0;
    // The answer of both ShowModal and TableCreated.
    bool created = true;
};

// Stands in for the create-table dialog (a widget of the windowed run):
// records what the commands hand it and answers as told.
class RecordingDialog : public TCreateTableDialog
{
public:
    explicit RecordingDialog(DialogRecord &record) : r(record) {}
    void SetTableCreator(TTableCreator *value) override { r.creator = value; }
    void SetDictionary(TDBDictionary *value) override { r.dictionary = value; }
    void SelectSchema(const QString &value) override { r.schema = value; }
    void SetTableName(const QString &value) override { r.tableName = value; }
    void SetFieldList(const TNameValueList &value) override { r.fields = value; }
    void FillFromFieldList() override { r.filledFromFields = true; }
    void LoadTableInfo(const TTableInfo &value) override { r.info = value; }
    bool ShowModal() override
    {
        ++r.shown;
        if (!r.finalName.isEmpty())
            r.tableName = r.finalName;
        return r.created;
    }
    bool TableCreated() const override { return r.created; }
    QString TableName() const override { return r.tableName; }

private:
    // A reference into the installer's record, which has to outlive every dialog made from it.
    DialogRecord &r;
};

// A source that is not a table and has no dictionary, with query field types given by name. ftGuid
// checks the fallback mapping.
class QuerySource : public TDestTableSource
{
public:
    bool IsTableSource() const override { return false; }
    QString SourceKindName() const override { return "DB2"; }
    TDBDictionary *SourceDictionary() const override { return nullptr; }
    QString SourceSchema() const override { return "SRC"; }
    QString SourceTable() const override { return QString(); }
    QString DefaultDestName() const override { return "my query"; }
    TNameValueList PrepareFieldList() override
    {
        TNameValueList fields;
        fields.SetValue("ID", "ftInteger");
        fields.SetValue("NAME", "ftWideString");
        fields.SetValue("ODD", "ftGuid");
        return fields;
    }
};

// Reuses the query source's field list but reports itself as a table with a dictionary, so the
// command reads the source table's description instead.
class TableSource : public QuerySource
{
public:
    explicit TableSource(TDBDictionary *dictionary, QString schema) : m_dictionary(dictionary), m_schema(std::move(schema)) {}
    bool IsTableSource() const override { return true; }
    QString SourceKindName() const override { return "PostgreSQL"; }
    TDBDictionary *SourceDictionary() const override { return m_dictionary; }
    QString SourceSchema() const override { return m_schema; }
    QString SourceTable() const override { return "src"; }
    QString DefaultDestName() const override { return "SRC_COPY"; }

private:
    TDBDictionary *m_dictionary;
    QString m_schema;
};

// Installs the recording dialog for the test.
class DialogInstaller
{
public:
    DialogInstaller()
    {
        RegisterDB2DBClasses();
        RegisterOracleDBClasses();
        RegisterSchemaClasses();
        // The factory captures this, so the installer has to outlive every command that builds a
        // dialog. The destructor removes it again, so later tests get the no-window error.
        TCreateTableDialog::Install([this] { return std::make_unique<RecordingDialog>(record); });
    }
    ~DialogInstaller() { TCreateTableDialog::Install(nullptr); }

    DialogRecord record;
};

TEST(TableCreationCommandTest, WithoutWindowsTheDialogIsAClearError)
{
    RegisterSchemaClasses();
    const QString expected = "The create-table dialog is not available in a run without windows.";
    // Just constructing the command raises when no dialog factory is installed.
    EXPECT_EQ(ErrorOf([] { TCreateTableCommand command; }), expected);
    RecordingSqlExecutor executor;
    TNewTableCreator creator("Oracle", nullptr, &executor);
    EXPECT_EQ(ErrorOf([&] { creator.Execute(); }), expected);
}

TEST(TableCreationCommandTest, QueryFieldTypesBecomeTargetTypes)
{
    TTableCreateHelper helper;
    TNameValueList fields;
    fields.SetValue("ID", "ftInteger");
    fields.SetValue("NAME", "ftWideString");
    LogCapture log;
    helper.MapFieldTypes(fields, "Oracle");
    // ftInteger maps to number and ftWideString to nvarchar2(255). The log names the source as
    // Query and joins the lines with CR LF.
    EXPECT_EQ(helper.MappedFields.ToLines(), QStringList({"ID=number", "NAME=nvarchar2(255)"}));
    EXPECT_TRUE(log.Contains("Source DB Type: Query"));
    EXPECT_TRUE(log.Contains("ID=ftInteger\r\nNAME=ftWideString"));
    EXPECT_TRUE(log.Contains("Dest DB Type: Oracle"));
    EXPECT_TRUE(log.Contains("ID=number\r\nNAME=nvarchar2(255)"));
}

TEST(TableCreationCommandTest, FieldsFromPlainNames)
{
    // A repeated name gets _2, then _3. An empty name becomes Field_ plus its zero-based position,
    // so the third entry gives Field_2.
    EXPECT_EQ(TCreateTableCommand::FieldsFromNames({"A", "A", ""}, "t").ToLines(), QStringList({"A=t", "A_2=t", "Field_2=t"}));
    // A generated A_2 is already taken when the real A_2 comes, so that one becomes A_2_2.
    EXPECT_EQ(TCreateTableCommand::FieldsFromNames({"A", "A", "A", "A_2"}, "t").ToLines(),
              QStringList({"A=t", "A_2=t", "A_3=t", "A_2_2=t"}));
    // The empty name at position 1 clashes with the given Field_1 and becomes Field_1_2.
    EXPECT_EQ(TCreateTableCommand::FieldsFromNames({"Field_1", ""}, "t").ToLines(), QStringList({"Field_1=t", "Field_1_2=t"}));
}

TEST(TableCreationCommandTest, ShowForFieldsProposesCleanedNameAndFields)
{
    DialogInstaller installer;
    TOracleTableCreator creator;
    TTableCreateHelper helper;
    helper.Schema = "TARGET";
    helper.TableName = "order items";
    helper.FieldNames = {"A", "A", ""};
    TCreateTableCommand command;
    command.SetHelper(&helper);
    command.SetCreator(&creator);
    DialogRecord &dialog = installer.record;
    // The dialog already has the creator before it is shown, because SetCreator passes it on at
    // once.
    EXPECT_EQ(dialog.creator, &creator);
    EXPECT_TRUE(command.ShowForFields());
    // The proposed name is cleaned and upper-cased.
    EXPECT_EQ(dialog.tableName, "ORDER_ITEMS");
    EXPECT_EQ(dialog.schema, "TARGET");
    // Without mapped fields the names become fields of Oracle's default type nvarchar2(255).
    EXPECT_EQ(dialog.fields.ToLines(), QStringList({"A=nvarchar2(255)", "A_2=nvarchar2(255)", "Field_2=nvarchar2(255)"}));
    EXPECT_TRUE(dialog.filledFromFields);
    EXPECT_EQ(dialog.shown, 1);

    helper.MappedFields.SetValue("ID", "number");
    dialog.created = false;
    EXPECT_FALSE(command.ShowForFields());
    // Once MappedFields holds entries they replace the names. A dialog that creates nothing makes
    // ShowForFields return false.
    EXPECT_EQ(command.Fields().ToLines(), QStringList({"ID=number"}));
}

TEST(TableCreationCommandTest, DestTableForAQuerySource)
{
    DialogInstaller installer;
    installer.record.finalName = "FINAL_NAME";
    RecordingSqlExecutor executor;
    TDestTableCreator destCreator("Oracle", nullptr, &executor);
    destCreator.Schema = "TARGET";
    QuerySource source;
    destCreator.SetSourceOptions(&source);
    EXPECT_TRUE(destCreator.Execute());
    const DialogRecord &dialog = installer.record;
    EXPECT_EQ(dialog.schema, "TARGET");
    EXPECT_EQ(dialog.tableName, "FINAL_NAME");
    // ftGuid has its own mapping: varchar2(255), unlike ftWideString.
    EXPECT_EQ(dialog.fields.ToLines(), QStringList({"ID=number", "NAME=nvarchar2(255)", "ODD=varchar2(255)"}));
    EXPECT_EQ(destCreator.GetTableName(), "FINAL_NAME");
    // In this path the dialog does the creating, so nothing reaches the executor.
    EXPECT_TRUE(executor.statements.isEmpty());
}

TEST(TableCreationCommandTest, NewTableOpensAnEmptyDialog)
{
    DialogInstaller installer;
    installer.record.finalName = "NEW_T";
    RecordingSqlExecutor executor;
    TNewTableCreator creator("Oracle", nullptr, &executor);
    EXPECT_TRUE(creator.Execute());
    EXPECT_EQ(creator.CreatedTableName(), "NEW_T");
    // A new table opens the dialog with no fields and no schema.
    EXPECT_TRUE(installer.record.fields.IsEmpty());
    EXPECT_TRUE(installer.record.schema.isEmpty());
}

TEST(TableCreationCommandTest, UnknownTargetKindIsRefusedByName)
{
    RecordingSqlExecutor executor;
    // The creator class name is built from the kind, so "Informix" is looked up as
    // UInformixTableCreator.TInformixTableCreator.
    EXPECT_EQ(ErrorOf([&] { TCreateDestTableCommand command("Informix", &executor, nullptr); }),
              "Can not find class type: UInformixTableCreator.TInformixTableCreator");
}

TEST(TableCreationCommandTest, FieldListCreatesTableAndIndexesAtOnce)
{
    RegisterDB2DBClasses();
    RegisterOracleDBClasses();
    RegisterSchemaClasses();
    RecordingSqlExecutor executor;
    TCreateDestTableCommand command("Oracle", &executor, nullptr);
    QString created;
    command.CreateFromFieldList("TGT", "order items", created, {"ID=number", "order-date (UTC)=date", "remark"});
    EXPECT_EQ(created, "ORDER_ITEMS");
    // One create statement with the cleaned names. The untyped "remark" gets nvarchar2(255). No
    // index statement follows because none is defined.
    EXPECT_EQ(executor.statements, QStringList({"create table \"TGT\".\"ORDER_ITEMS\" (\r\n\"ID\" number,\r\n"
                                                "\"ORDER_DATE_UTC\" date,\r\n\"REMARK\" nvarchar2(255)\r\n)"}));
    // Two names that clean to the same column are refused before anything runs.
    executor.statements.clear();
    // "a b" and "A-B" both clean to A_B. The table name in the message is the cleaned "T", with no
    // schema.
    EXPECT_EQ(ErrorOf([&] { command.CreateFromFieldList("", "t", created, {"a b", "A-B"}); }),
              "Can not create table \"T\": duplicate column name \"A_B\".");
    EXPECT_TRUE(executor.statements.isEmpty());
}

class DestTableFromServerTest : public PostgresFixture
{
};

TEST_F(DestTableFromServerTest, TableSourceOpensTheDialogWithTheMappedDescription)
{
    Executor.Execute("create table src (id integer primary key, code varchar(20), note text)");
    DialogInstaller installer;
    // A real dictionary, so the source table is read from the server catalog.
    TDestTableCreator destCreator("Oracle", &Dictionary, &Executor);
    destCreator.Schema = "TARGET";
    TableSource source(&Dictionary, Schema);
    destCreator.SetSourceOptions(&source);
    EXPECT_TRUE(destCreator.Execute());
    const DialogRecord &dialog = installer.record;
    ASSERT_TRUE(dialog.info.has_value());
    EXPECT_EQ(dialog.info->Schema, "TARGET");
    EXPECT_EQ(dialog.info->Table, "SRC_COPY");
    // PostgreSQL integer becomes number, varchar(20) becomes varchar2(20) and text becomes clob.
    // The description takes the destination schema and name, not the source ones.
    EXPECT_EQ(dialog.info->FieldTypes.ToLines(), QStringList({"id=number", "code=varchar2(20)", "note=clob"}));
    EXPECT_EQ(dialog.dictionary, &Dictionary);
}

} // namespace
