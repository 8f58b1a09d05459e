// The source option groups against a real source database (SQLite, and
// PostgreSQL under tests/support/with-servers.sh): column names and sample
// rows, the reader and structure a run gets, item lists of a schema, and the
// one-item and many-item source sets with their loads.
#include "session/support/SessionSides.h"
#include "app/AppException.h"
#include "app/ConvertGlobalStore.h"
#include "app/MyIniFile.h"
#include "db/DBDictionary.h"
#include "db/DBLogon.h"
#include "db/UserStoreSandbox.h"
#include "engine/DBReader.h"
#include "support/QStringPrinter.h"
#include "schema/DBTableStruct.h"
#include "session/1ItemSourceSetOptions.h"
#include "session/ItemMapDestColumnOptions.h"
#include "session/ItemMapSourceColumnOptions.h"
#include "session/ConvertSessionObjectFactory.h"
#include "session/NItemSourceSetOptions.h"
#include "session/QuerySourceOptions.h"
#include "session/SchemaChoiceOptions.h"
#include "session/TableSourceOptions.h"
#include "support/ErrorOf.h"

#include <QFile>
#include <algorithm>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

namespace {

using namespace sessiontest;

// Only the source roles: the set groups ask for their source options and
// their choice by role.
class TSourceRolesFactory : public TConvertSessionObjectFactory
{
public:
    // Because Initialize is called in this class's constructor, any virtual calls it makes resolve
    // to the overrides below, not to those of a further-derived class.
    TSourceRolesFactory() { Initialize(); }

    // Column map options are not needed by these tests, so both column map roles give nullptr.
    std::unique_ptr<TItemMapSourceColumnOptions> NewItemMapSourceColumnOptions(const QString &) override
    {
        return nullptr;
    }
    std::unique_ptr<TItemMapDestColumnOptions> NewItemMapDestColumnOptions(const QString &) override { return nullptr; }

protected:
    // Kinds, file settings and form classes stay empty. Only the role tables below are filled.
    void FillKinds() override {}
    void FillFileSettings() override {}
    void FillFormClasses() override {}
    // The Table role gets table source options and a schema choice, which the many-item sets need.
    // The Query role gets only query source options.
    void FillRoleTables() override
    {
        // Names are qualified in Register, so the role tables below refer to the base names as
        // registered.
        Register<TTableSourceOptions>("TableSourceOptions");
        Register<TQuerySourceOptions>("QuerySourceOptions");
        Register<TSchemaChoiceOptions>("SchemaChoiceOptions");
        AddSourceRole(QStringLiteral("Table"), QStringLiteral("SourceOptions"), QStringLiteral("TableSourceOptions"));
        AddSourceRole(QStringLiteral("Query"), QStringLiteral("SourceOptions"), QStringLiteral("QuerySourceOptions"));
        AddSourceRole(QStringLiteral("Table"), QStringLiteral("SourceSetChoiceOptions"),
                      QStringLiteral("SchemaChoiceOptions"));
    }

private:
    template <class T>
    static void Register(const char *baseName)
    {
        const QString name = QualifiedClassName(QString::fromLatin1(baseName));
        // The check keeps repeated fixture setups from registering the same type name twice.
        if (!TRttiUtil::IsRegistered(name))
            TRttiUtil::RegisterType<T>(name);
    }
};

// orders(id, name, qty): rows 1..12 as "i|name i|3i".
QStringList OrderRows(int count = 12)
{
    // With i = 4 the row is "4|name 4|12". OrderRows(10) is the first ten rows of the default
    // twelve.
    QStringList rows;
    for (int i = 1; i <= count; ++i)
        rows << QStringLiteral("%1|name %1|%2").arg(i).arg(i * 3);
    return rows;
}

// The columns of "i|name i|3i" rows in the order of indexes.
QStringList Columns(const QStringList &rows, const QList<int> &indexes)
{
    // For each row, picks the '|' fields at the given indexes in the given order, e.g. "4|name
    // 4|12" with {2, 0} gives "12|4". An index past the row's fields fails in QList::at.
    QStringList result;
    for (const QString &row : rows) {
        const QStringList values = row.split(QLatin1Char('|'));
        QStringList picked;
        for (int index : indexes)
            picked << values.at(index);
        result << picked.join(QLatin1Char('|'));
    }
    return result;
}

QStringList Reversed(QStringList rows)
{
    // The list is taken by value, so the caller's copy is left in its order.
    std::reverse(rows.begin(), rows.end());
    return rows;
}

QStringList SampleTexts(const TSampleRows &rows)
{
    // Joins each sample row with '|' so samples compare directly to OrderRows strings.
    QStringList texts;
    for (const QStringList &row : rows)
        texts << row.join(QLatin1Char('|'));
    return texts;
}

// Every row the reader hands out, in the converter's calling order.
QStringList ReadAll(TDataReader &reader)
{
    QStringList rows;
    reader.Open();
    // GotoIndex(1) positions the reader before the HasNext/Next loop.
    reader.GotoIndex(1);
    while (reader.HasNext()) {
        QStringList values;
        for (int i = 0; i < reader.GetFieldCount(); ++i)
            values << reader.GetValue(i);
        rows << values.join(QLatin1Char('|'));
        reader.Next();
    }
    reader.Close();
    return rows;
}

QStringList FieldNamesOf(const TDataReader &reader)
{
    // The reader must be open here; the query test calls this between Open and Close.
    QStringList names;
    for (int i = 0; i < reader.GetFieldCount(); ++i)
        names << reader.GetFieldName(i);
    return names;
}

// Each test runs once against an SQLite source and once against a PostgreSQL source.
class SourceOptionsDatabaseTest : public ::testing::TestWithParam<const char *>
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        ASSERT_TRUE(m_store.IsValid());
        if (Kind() == QLatin1String("Postgres"))
            LB_REQUIRE_SERVER_ENV(PostgresVariables());
        RegisterAllClasses();
        Side = std::make_unique<TSessionSide>(TSessionSide::Source, Kind(), m_dir.filePath(QStringLiteral("source.db")));
        // "odd table" has a name with a space and columns named line no and say "hi", written with
        // SQL's doubled quotes. These check quoting in the select text. The view gives the schema
        // an item that appears only with ShowViews.
        QStringList script = {
            "create table orders (id integer, name varchar(40), qty integer)",
            "create table lines (id integer, note varchar(40))",
            "create table \"odd table\" (\"line no\" integer, \"say \"\"hi\"\"\" varchar(10))",
            "create view order_names as select id, name from orders",
        };
        for (const QString &row : OrderRows()) {
            const QStringList v = row.split(QLatin1Char('|'));
            script << QStringLiteral("insert into orders values (%1, '%2', %3)").arg(v[0], v[1], v[2]);
        }
        for (int i = 1; i <= 3; ++i) {
            script << QStringLiteral("insert into lines values (%1, 'note %1')").arg(i);
            script << QStringLiteral("insert into \"odd table\" values (%1, 'x%1')").arg(i);
        }
        // On SQLite the whole script runs inside one begin/commit, so the inserts commit together.
        // On Postgres each statement runs on its own.
        const bool sqlite = Kind() == QLatin1String("Sqlite");
        if (sqlite)
            Side->Execute(QStringLiteral("begin"));
        for (const QString &sql : script)
            Side->Execute(sql);
        if (sqlite)
            Side->Execute(QStringLiteral("commit"));
        // The factory is registered only after the data is in place and is cleared first in
        // TearDown.
        ConvertGlobalStore::SetSessionObjectFactory(&m_sessionFactory);
    }

    void TearDown() override
    {
        ConvertGlobalStore::SetSessionObjectFactory(nullptr);
        // The Postgres schema lives on the server beyond the test, so it is dropped with cascade
        // together with its table. The SQLite variant is a file attached inside the temp dir.
        if (!m_otherSchema.isEmpty() && Kind() == QLatin1String("Postgres"))
            Side->Execute(QStringLiteral("drop schema if exists %1 cascade").arg(m_otherSchema));
        Side.reset();
    }

    QString Kind() const { return QString::fromLatin1(GetParam()); }

    // A second schema holding only the table "elsewhere" (k, v) with 2 rows.
    QString OtherSchema()
    {
        // The schema is made on first use and cached, so later calls return the same name without
        // creating it again.
        if (!m_otherSchema.isEmpty())
            return m_otherSchema;
        if (Kind() == QLatin1String("Postgres")) {
            // On Postgres the schema name is derived from the side's schema with "_other"
            // appended. On SQLite a second database file is attached under the schema name
            // "other".
            m_otherSchema = Side->Schema + QStringLiteral("_other");
            Side->Execute(QStringLiteral("create schema %1").arg(m_otherSchema));
        } else {
            m_otherSchema = QStringLiteral("other");
            Side->Execute(QStringLiteral("attach database '%1' as other").arg(m_dir.filePath("other.db")));
        }
        Side->Execute(QStringLiteral("create table %1.elsewhere (k integer, v varchar(10))").arg(m_otherSchema));
        Side->Execute(QStringLiteral("insert into %1.elsewhere values (1, 'a')").arg(m_otherSchema));
        Side->Execute(QStringLiteral("insert into %1.elsewhere values (2, 'b')").arg(m_otherSchema));
        return m_otherSchema;
    }

    QString Path(const QString &name) const { return m_dir.filePath(name); }

    QString Write(const QStringList &lines, const QString &name = QStringLiteral("session.uls"))
    {
        // Truncate lets a test rewrite the same file name with new content. Every file gets the
        // "[Load]" header first, so callers pass only key lines.
        QFile file(m_dir.filePath(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write((QStringLiteral("[Load]\r\n") + lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toUtf8());
        return file.fileName();
    }

    std::unique_ptr<TTableSourceOptions> Table(const QString &name, const QStringList &selected = {})
    {
        auto table = std::make_unique<TTableSourceOptions>();
        table->SetSchema(Side->Schema);
        table->SetItemName(name);
        // SelectedColumns holds column indexes as strings, e.g. {"2", "0"} for qty then id.
        table->SelectedColumns = selected;
        return table;
    }

    std::unique_ptr<TSessionSide> Side;

private:
    QTemporaryDir m_dir;
    UserStoreSandbox m_store;
    TSourceRolesFactory m_sessionFactory;
    QString m_otherSchema;
};

// ReadStructure must replace stale names and samples. Samples stop at ten rows, so the 12-row
// orders table gives OrderRows(10). A query with no matching rows still gives its column names.
TEST_P(SourceOptionsDatabaseTest, ReadStructureTakesColumnNamesAndAtMostTenRows)
{
    struct TCase
    {
        std::function<std::unique_ptr<TSourceOptions>()> make;
        QStringList names;
        QStringList rows;
    };
    const QList<TCase> cases = {
        {[&] { return Table("orders"); }, {"id", "name", "qty"}, OrderRows(10)},
        {[&] { return Table("lines"); }, {"id", "note"}, {"1|note 1", "2|note 2", "3|note 3"}},
        {[&] { return Table("odd table"); }, {"line no", "say \"hi\""}, {"1|x1", "2|x2", "3|x3"}},
        {[&] {
             auto query = std::make_unique<TQuerySourceOptions>();
             query->SetSql("select qty, id from orders\r\norder by id desc;");
             return query;
         },
         {"qty", "id"},
         Reversed(Columns(OrderRows(), {2, 0})).mid(0, 10)},
        {[&] {
             auto query = std::make_unique<TQuerySourceOptions>();
             query->SetSql("select id from orders where id > 100");
             return query;
         },
         {"id"},
         {}},
    };
    for (const TCase &c : cases) {
        std::unique_ptr<TSourceOptions> source = c.make();
        // Stale values are set first, to show ReadStructure replaces them rather than appending.
        source->ColumnNames = QStringList{"stale"};
        source->SampleRows = TSampleRows{{"stale"}};
        source->ReadStructure();
        EXPECT_EQ(source->ColumnNames, c.names);
        EXPECT_EQ(SampleTexts(source->SampleRows), c.rows) << c.names.join(",").toStdString();
    }

    if (Kind() != QLatin1String("Sqlite"))
        return;
    // A statement the reader cannot count still gives its rows.
    TQuerySourceOptions uncountable;
    uncountable.SetSql(QStringLiteral("pragma table_info(orders)"));
    uncountable.ReadStructure();
    ASSERT_EQ(uncountable.SampleRows.size(), 3);
    const int nameColumn = static_cast<int>(uncountable.ColumnNames.indexOf("name"));
    ASSERT_GE(nameColumn, 0);
    QStringList names;
    for (const QStringList &row : uncountable.SampleRows)
        names << row.at(nameColumn);
    EXPECT_EQ(names, (QStringList{"id", "name", "qty"}));
}

TEST_P(SourceOptionsDatabaseTest, ATableRunReadsTheChosenColumnsInTheirOrder)
{
    struct TCase
    {
        QString table;
        QStringList selected;
        QStringList expectedSelection;
        QStringList names;
        QStringList rows;
    };
    // PrepareConvert normalises the selection. An empty selection becomes every index, and a
    // selection with an index past the table's columns, such as "3" in {"1", "3"}, falls back to
    // all three columns. A valid selection is kept in its own order.
    const QList<TCase> cases = {
        {"orders", {"2", "0"}, {"2", "0"}, {"qty", "id"}, Columns(OrderRows(), {2, 0})},
        {"orders", {}, {"0", "1", "2"}, {"id", "name", "qty"}, OrderRows()},
        {"orders", {"1", "3"}, {"0", "1", "2"}, {"id", "name", "qty"}, OrderRows()},
        {"odd table", {"1"}, {"1"}, {"say \"hi\""}, {"x1", "x2", "x3"}},
    };
    for (const TCase &c : cases) {
        const std::string where = (c.table + " " + c.selected.join(",")).toStdString();
        auto table = Table(c.table, c.selected);
        table->PrepareConvert();
        EXPECT_EQ(table->SelectedColumns, c.expectedSelection) << where;
        TDataReader *reader = table->GetReader();
        auto *dbReader = dynamic_cast<TDBReader *>(reader);
        // A table run reads through a TDBReader whose SQL is the select text, so the narrowing and
        // ordering of columns happens in SQL.
        ASSERT_NE(dbReader, nullptr) << "the select text itself narrows the columns: " << where;
        EXPECT_EQ(dbReader->GetItemType(), "Table");
        EXPECT_EQ(dbReader->GetSchemaName(), Side->Schema);
        EXPECT_EQ(dbReader->GetTableName(), c.table);
        EXPECT_EQ(dbReader->GetSqlText(), table->BuildSelectText());
        EXPECT_EQ(ReadAll(*reader), c.rows) << where;
        TTableStruct *structure = table->GetTableStruct();
        EXPECT_EQ(structure->FieldNames.Items(), c.names) << where;
        EXPECT_EQ(structure->Schema, Side->Schema);
        EXPECT_EQ(structure->Table, c.table);
        // SourceFieldNames counts the table's original columns, while FieldNames holds only the
        // selected ones.
        EXPECT_EQ(structure->SourceFieldNames.Count(), table->OriginColumnCount());
        for (const QString &name : c.names)
            EXPECT_NE(structure->DataType(name), ftUnknown) << name.toStdString();
        EXPECT_EQ(table->SelectedColumnCount(), c.names.size());
        // Sample rows follow the selected columns but stop at ten rows.
        EXPECT_EQ(SampleTexts(table->GetSampleRows()), c.rows.mid(0, 10)) << where;
        EXPECT_EQ(table->ItemName, c.table);
        // The default destination name is the source table's name.
        EXPECT_EQ(table->DefaultDestName, c.table);
    }
}

TEST_P(SourceOptionsDatabaseTest, SelectTextQuotesChosenNamesAndQualifiesTheTable)
{
    auto table = Table("odd table", {"1", "0"});
    table->ReadStructure();
    const QString select = table->BuildSelectText();
    // Chosen columns appear in selection order, each double-quoted with embedded quotes doubled.
    // The table is qualified by its quoted schema, e.g. {"1", "0"} gives "say ""hi""","line no".
    EXPECT_EQ(select, QStringLiteral("select \"say \"\"hi\"\"\",\"line no\" from \"%1\".\"odd table\"").arg(Side->Schema));
    EXPECT_EQ(Side->Rows(select), (QStringList{"x1|1", "x2|2", "x3|3"}));

    // A name in SelectedFields takes precedence over the index selection {"1", "0"}.
    table->SelectedFields = QStringList{"line no"};
    EXPECT_EQ(table->ChosenFieldNames(), QStringList{"line no"}) << "names chosen by name win";
    EXPECT_EQ(Side->Rows(table->BuildSelectText()), (QStringList{"1", "2", "3"}));
    table->PrepareConvert();
    EXPECT_EQ(table->GetTableStruct()->FieldNames.Items(), QStringList{"line no"});
    EXPECT_EQ(ReadAll(*table->GetReader()), (QStringList{"1", "2", "3"}));
    EXPECT_EQ(SampleTexts(table->GetSampleRows()), (QStringList{"1", "2", "3"}));

    auto fresh = Table("lines");
    // Without ReadStructure or any selection, the select text still covers every column of lines.
    EXPECT_EQ(Side->Rows(fresh->BuildSelectText()).size(), 3) << "nothing chosen yet selects every column";
}

TEST_P(SourceOptionsDatabaseTest, AQueryRunNarrowsTheReaderToTheSelectedColumns)
{
    struct TCase
    {
        QStringList selected;
        QList<int> columns;
        bool plainReader;
    };
    // The plain TDBReader is kept only when the selection is empty, invalid ("5" falls back to
    // all), or all three columns in their original order. Any narrowing or reordering, including
    // {"2", "1", "0"}, gives a different reader that maps the columns.
    const QList<TCase> cases = {
        {{"0", "1", "2"}, {0, 1, 2}, true},
        {{}, {0, 1, 2}, true},
        {{"1"}, {1}, false},
        {{"2", "0"}, {2, 0}, false},
        {{"2", "1", "0"}, {2, 1, 0}, false},
        {{"5"}, {0, 1, 2}, true},
    };
    const QStringList allNames = {"id", "name", "qty"};
    for (const TCase &c : cases) {
        const std::string where = c.selected.join(",").toStdString();
        TQuerySourceOptions query;
        // Surrounding spaces, CRLF line breaks and the " ;  " tail test that the query is trimmed
        // before use.
        query.SetSql(QStringLiteral("  select id, name, qty\r\nfrom orders\r\norder by id ;  "));
        query.SelectedColumns = c.selected;
        query.PrepareConvert();
        TDataReader *reader = query.GetReader();
        // GetReader returns the same reader on repeated calls after PrepareConvert.
        EXPECT_EQ(query.GetReader(), reader) << "asked twice, the same reader";
        EXPECT_EQ(dynamic_cast<TDBReader *>(reader) != nullptr, c.plainReader) << where;
        QStringList names;
        for (int column : c.columns)
            names << allNames.at(column);
        EXPECT_EQ(ReadAll(*reader), Columns(OrderRows(), c.columns)) << where;
        reader->Open();
        EXPECT_EQ(FieldNamesOf(*reader), names) << where;
        reader->Close();
        EXPECT_EQ(query.GetTableStruct()->FieldNames.Items(), names) << where;
        EXPECT_EQ(query.SelectedColumnCount(), names.size());
        EXPECT_EQ(query.OriginColumnCount(), 3);
        // SampleRows keeps every query column, while GetSampleRows maps the samples to the
        // reader's selected columns.
        EXPECT_EQ(SampleTexts(query.SampleRows), OrderRows(10)) << "the pages show every column";
        EXPECT_EQ(SampleTexts(query.GetSampleRows()), Columns(OrderRows(10), c.columns))
            << "the writer gets the samples in the reader's columns: " << where;
    }
    TQuerySourceOptions query;
    query.SetSql(QStringLiteral("select id from orders;"));
    query.PrepareConvert();
    auto *reader = dynamic_cast<TDBReader *>(query.GetReader());
    ASSERT_NE(reader, nullptr);
    EXPECT_EQ(reader->GetItemType(), "Query");
    // The trailing semicolon is removed from the SQL the reader sends.
    EXPECT_EQ(reader->GetSqlText(), "select id from orders") << "sent without its semicolon";
}

TEST_P(SourceOptionsDatabaseTest, DescriptionsNameTheSourceAndItsTypes)
{
    // Spaces around the item name and schema are trimmed in both the description and GetItemName.
    auto table = Table(" orders ");
    table->SetSchema(QStringLiteral(" ") + Side->Schema + QStringLiteral(" "));
    EXPECT_EQ(table->GetItemDescription(),
              "DB: " + Side->Factory.GetLogon()->GetDisplayName() + ", Table: " + Side->Schema + ".orders");
    EXPECT_EQ(table->GetItemName(), "orders");
    table->SetSchema(QString());
    // With no schema, the description names only the table.
    EXPECT_EQ(table->GetItemDescription(), "DB: " + Side->Factory.GetLogon()->GetDisplayName() + ", Table: orders");

    auto prepared = Table("orders", {"0", "2"});
    prepared->PrepareConvert();
    // Describe joins its lines with CRLF. After the class line come the data types of the two
    // selected columns, then the declared DB types of all three table columns.
    const QStringList lines = prepared->Describe().split("\r\n");
    const TTableStruct *structure = prepared->GetTableStruct();
    const QStringList types = structure->GetDataTypeNames().ToLines();
    const QStringList dbTypes = structure->DBTypes.ToLines();
    EXPECT_EQ(types.size(), 2);
    EXPECT_EQ(dbTypes.size(), 3) << "declared types of every column of the table";
    const QStringList expected = QStringList({"DataConvertModel class TTableSourceOptions", "Source Field Data Type:"})
        + types + QStringList({"Source Field DB Type:"}) + dbTypes;
    EXPECT_EQ(lines, expected);

    TQuerySourceOptions query;
    query.SetSql(QStringLiteral("select name from orders"));
    query.PrepareConvert();
    // A query has no "Source Field DB Type:" part, only the class line and its data types.
    EXPECT_EQ(query.Describe().split("\r\n"),
              QStringList({"DataConvertModel class TQuerySourceOptions", "Source Field Data Type:"})
                  + query.GetTableStruct()->GetDataTypeNames().ToLines());
}

TEST_P(SourceOptionsDatabaseTest, SchemaPartListsTablesThenViewsOfItsSchema)
{
    TTableSourceOptions table;
    // New table options start in the dictionary's default schema, which is the side's schema here.
    EXPECT_EQ(table.Schema(), Side->Schema) << "the dictionary's default schema";
    EXPECT_EQ(table.TableOptions().Schema, Side->Schema);
    QStringList tables = table.SchemaOptions().ItemNames;
    // Sorted because the order of tables in the item list is not asserted.
    std::sort(tables.begin(), tables.end());
    EXPECT_EQ(tables, (QStringList{"lines", "odd table", "orders"}));

    TMyIniFile file(Write({"SourceSchema=" + Side->Schema, "ShowViews=1", "SourceTable=orders"}));
    table.LoadFromFile(file, "Load");
    const QStringList withViews = table.SchemaOptions().ItemNames;
    ASSERT_EQ(withViews.size(), 4);
    // With ShowViews=1 the list grows by the view, which comes after the three tables.
    EXPECT_EQ(withViews.last(), "order_names") << "views follow the tables";

    const QString other = OtherSchema();
    // The dictionary's CurrentSchema is preferred as the starting schema for new options. It is
    // cleared again so later steps and tests start from the default.
    Side->Factory.GetDictionary()->CurrentSchema = other;
    TTableSourceOptions inCurrent;
    EXPECT_EQ(inCurrent.Schema(), other) << "the object browser's schema comes first";
    Side->Factory.GetDictionary()->CurrentSchema.clear();

    TMyIniFile noSchema(Write({"ShowViews=0", "SourceTable=orders"}, "noschema.uld"));
    inCurrent.LoadFromFile(noSchema, "Load");
    // Without a SourceSchema key, loading keeps the schema the options already had, here the other
    // schema.
    EXPECT_EQ(inCurrent.Schema(), other) << "a file without a schema key keeps the schema the options began with";
}

TEST_P(SourceOptionsDatabaseTest, AFailedStructureReadLeavesNoStaleColumns)
{
    auto table = Table("orders");
    table->ReadStructure();
    ASSERT_EQ(table->ColumnNames.size(), 3);
    table->SetItemName(QStringLiteral("missing_table"));
    // The failed read must raise an error and clear the earlier three column names and samples,
    // not keep them.
    EXPECT_FALSE(ErrorOf([&] { table->ReadStructure(); }).isEmpty());
    EXPECT_TRUE(table->ColumnNames.isEmpty());
    EXPECT_TRUE(table->SampleRows.isEmpty());
    table->SetItemName(QStringLiteral("lines"));
    table->ReadStructure();
    EXPECT_EQ(table->ColumnNames, (QStringList{"id", "note"})) << "the reader is usable again";
}

TEST_P(SourceOptionsDatabaseTest, OneItemSetLoadsItsSourceAndReadsItsStructure)
{
    T1ItemSourceSetOptions set(QStringLiteral("Table"));
    auto *table = dynamic_cast<TTableSourceOptions *>(set.GetSourceOptions());
    ASSERT_NE(table, nullptr);
    const QString file = Write({"Columns=3|1", "MapColumns=1", "SourceSchema=" + Side->Schema, "ShowViews=0",
                                "SourceTable=orders", "SelectedFields="},
                               "one.uld");
    TMyIniFile ini(file);
    // Loading a one-item set also reads the structure. Columns holds 1-based numbers separated by
    // '|', stored as 0-based indexes: "3|1" becomes {"2", "0"}.
    set.LoadFromFile(ini, "Load");
    EXPECT_EQ(table->ColumnNames, (QStringList{"id", "name", "qty"}));
    EXPECT_EQ(SampleTexts(table->SampleRows), OrderRows(10));
    EXPECT_EQ(table->SelectedColumns, (QStringList{"2", "0"}));
    EXPECT_EQ(set.ItemCount(), 1);
    EXPECT_EQ(set.ItemNames(), QStringList{"orders"});
    EXPECT_EQ(set.ItemDescription(), table->GetItemDescription());
    set.SelectItem(0);
    // A one-item set accepts only index 0. Any other index raises this exact message.
    EXPECT_EQ(ErrorOf([&] { set.SelectItem(1); }), "T1ItemSourceSetOptions.SelectItem, item index 1 is outside the one item.");

    TMyIniFile out(Path("saved.uld"));
    set.SaveToFile(out, "Load");
    // Saving writes back exactly the key=value lines that were loaded.
    EXPECT_EQ(out.ReadSectionValues("Load"), ini.ReadSectionValues("Load"));
    T1ItemSourceSetOptions again(QStringLiteral("Table"));
    again.LoadFromFile(out, "Load");
    EXPECT_TRUE(again.Equals(set));
    // MapColumns takes part in Equals, so changing it on the original makes the reloaded copy
    // differ.
    table->MapColumns = false;
    EXPECT_FALSE(again.Equals(set));

    T1ItemSourceSetOptions query(QStringLiteral("Query"));
    // Sets of different source roles never compare equal.
    EXPECT_FALSE(query.Equals(set));
    TMyIniFile queryFile(Write({"Columns=", "MapColumns=0", "Sql=select note{<br>}from lines;"}, "query.ulq"));
    query.LoadFromFile(queryFile, "Load");
    EXPECT_EQ(query.GetSourceOptions()->ColumnNames, QStringList{"note"});
    EXPECT_EQ(SampleTexts(query.GetSourceOptions()->SampleRows), (QStringList{"note 1", "note 2", "note 3"}));
    // A query set has one item, named "Data".
    EXPECT_EQ(query.ItemNames(), QStringList{"Data"});
}

TEST_P(SourceOptionsDatabaseTest, ManyItemSetsServeEachChosenItemInTurn)
{
    // SelectedItems is comma-separated and may quote a name containing a space.
    // SourceTable=ignored shows that the items, not SourceTable, decide which table is read.
    const QString file = Write({"SourceSchema=" + Side->Schema, "ShowViews=0", "SelectedItems=orders,\"odd table\",lines",
                                "Columns=1", "MapColumns=0", "SourceTable=ignored", "SelectedFields="});
    TMyIniFile ini(file);
    for (const char *setType : {"SetTypeNTo1", "SetTypeNToN"}) {
        const bool nToN = QLatin1String(setType) == QLatin1String("SetTypeNToN");
        TNItemSourceSetOptions set(QStringLiteral("Table"), QString::fromLatin1(setType));
        TSourceOptions *source = set.GetSourceOptions();
        EXPECT_EQ(source->SetType, setType);
        set.LoadFromFile(ini, "Load");
        EXPECT_EQ(set.ItemCount(), 3);
        EXPECT_EQ(set.ItemNames(), (QStringList{"orders", "odd table", "lines"}));
        // A many-item set describes itself by its schema.
        EXPECT_EQ(set.ItemDescription(), Side->Schema);
        EXPECT_EQ(source->GetItemName(), "orders") << "loading points the source at the first item";
        EXPECT_EQ(source->ColumnNames, (QStringList{"id", "name", "qty"}));
        // "Columns=1" is 1-based and becomes index "0".
        EXPECT_EQ(source->SelectedColumns, QStringList{"0"});

        set.SelectItem(1);
        EXPECT_EQ(source->GetItemName(), "odd table");
        EXPECT_EQ(source->ItemName, "odd table");
        EXPECT_EQ(source->ColumnNames, (QStringList{"line no", "say \"hi\""}));
        // Selecting another item in a many-to-many set with MapColumns=0 clears the selection, so
        // every column is read. A many-to-one set keeps {"0"}, so only the first column of odd
        // table is read.
        EXPECT_EQ(source->SelectedColumns, nToN ? QStringList() : QStringList{"0"})
            << "many-to-many sets without mapped columns take every column of each item";
        source->PrepareConvert();
        const QStringList expected = nToN ? QStringList({"1|x1", "2|x2", "3|x3"}) : QStringList({"1", "2", "3"});
        EXPECT_EQ(ReadAll(*source->GetReader()), expected);
        // The valid indexes are 0 to 2, so 3 raises the choice's range error.
        EXPECT_EQ(ErrorOf([&] { set.SelectItem(3); }),
                  "TSchemaChoiceOptions.ApplyItem, item index 3 is outside the 3 chosen items.");
    }
}

TEST_P(SourceOptionsDatabaseTest, ManyToManySetsKeepTheirColumnsUnlessTheFileMapsColumns)
{
    struct TCase
    {
        QStringList sourceKeys;
        QStringList columnsAfterLoad;
        QStringList columnsAfterSelect;
    };
    // With no MapColumns key the preset {"7"} survives the load, and the unrelated OtherMapColumns
    // key does not count as MapColumns. With MapColumns=0, "Columns=2" loads as {"1"} but
    // selecting an item clears it. Only MapColumns=1 keeps {"1"} after selecting.
    const QList<TCase> cases = {
        {{"Columns=2"}, {"7"}, {}},
        {{"Columns=2", "MapColumns=0"}, {"1"}, {}},
        {{"Columns=2", "MapColumns=1"}, {"1"}, {"1"}},
    };
    for (const TCase &c : cases) {
        TNItemSourceSetOptions set(QStringLiteral("Table"), QStringLiteral("SetTypeNToN"));
        set.GetSourceOptions()->SelectedColumns = QStringList{"7"};
        TMyIniFile ini(Write(QStringList{"SourceSchema=" + Side->Schema, "SelectedItems=orders,lines", "OtherMapColumns=1"}
                             + c.sourceKeys));
        set.LoadFromFile(ini, "Load");
        const std::string where = c.sourceKeys.join(" ").toStdString();
        EXPECT_EQ(set.GetSourceOptions()->SelectedColumns, c.columnsAfterLoad) << where;
        set.SelectItem(1);
        EXPECT_EQ(set.GetSourceOptions()->SelectedColumns, c.columnsAfterSelect) << where;
    }
}

TEST_P(SourceOptionsDatabaseTest, ManyItemSetsReadTheirItemsInTheChosenSchema)
{
    const QString other = OtherSchema();
    for (const char *setType : {"SetTypeNTo1", "SetTypeNToN"}) {
        TNItemSourceSetOptions set(QStringLiteral("Table"), QString::fromLatin1(setType));
        auto *table = dynamic_cast<TTableSourceOptions *>(set.GetSourceOptions());
        ASSERT_NE(table, nullptr);
        EXPECT_EQ(table->Schema(), Side->Schema);
        // No source keys at all: a many-to-many file written without them.
        TMyIniFile ini(Write({"SourceSchema=" + other, "ShowViews=0", "SelectedItems=elsewhere"}));
        // Loading moves the table options into the chosen schema and reads the structure of its
        // first item, the two-row table elsewhere.
        set.LoadFromFile(ini, "Load");
        EXPECT_EQ(table->Schema(), other) << setType;
        EXPECT_EQ(table->ColumnNames, (QStringList{"k", "v"})) << setType;
        EXPECT_EQ(SampleTexts(table->SampleRows), (QStringList{"1|a", "2|b"})) << setType;
    }
}

TEST_P(SourceOptionsDatabaseTest, ManyItemSetsSaveTheChoicesSchemaOverTheSourcesCopy)
{
    const QString other = OtherSchema();
    TNItemSourceSetOptions set(QStringLiteral("Table"), QStringLiteral("SetTypeNTo1"));
    auto *choice = dynamic_cast<TSchemaChoiceOptions *>(set.GetChoiceOptions());
    ASSERT_NE(choice, nullptr);
    choice->SchemaOptions().Schema = other;
    choice->SchemaOptions().ShowViews = true;
    choice->ItemsOptions().SelectedItems = QStringList{"elsewhere"};
    set.GetSourceOptions()->SelectedColumns = QStringList{"1", "0"};
    set.GetSourceOptions()->MapColumns = true;
    // The source's own schema is still the side's schema, while the choice points at the other
    // schema.
    ASSERT_EQ(dynamic_cast<TTableSourceOptions *>(set.GetSourceOptions())->Schema(), Side->Schema);

    TMyIniFile ini(Path("saved.uls"));
    set.SaveToFile(ini, "Load");
    // The choice's keys are written before the source's keys. The single SourceSchema key holds
    // the choice's schema, not the source's copy.
    EXPECT_EQ(ini.ReadSection("Load"), (QStringList{"SourceSchema", "ShowViews", "SelectedItems", "Columns", "MapColumns",
                                                     "SourceTable", "SelectedFields"}));
    EXPECT_EQ(ini.ReadString("Load", "SourceSchema", QString()), other);
    EXPECT_TRUE(ini.ReadBool("Load", "ShowViews", false));

    TNItemSourceSetOptions again(QStringLiteral("Table"), QStringLiteral("SetTypeNTo1"));
    again.LoadFromFile(ini, "Load");
    // Reloading gives an equal set with the saved selection and the columns of elsewhere.
    EXPECT_TRUE(again.Equals(set));
    EXPECT_EQ(again.GetSourceOptions()->SelectedColumns, (QStringList{"1", "0"}));
    EXPECT_EQ(again.GetSourceOptions()->ColumnNames, (QStringList{"k", "v"}));

    TNItemSourceSetOptions nToN(QStringLiteral("Table"), QStringLiteral("SetTypeNToN"));
    nToN.LoadFromFile(ini, "Load");
    // The set type takes part in Equals, so SetTypeNToN differs from SetTypeNTo1 even when loaded
    // from the same file.
    EXPECT_FALSE(nToN.Equals(again)) << "another set type";
    again.GetSourceOptions()->MapColumns = false;
    EXPECT_FALSE(again.Equals(set));
    again.GetSourceOptions()->MapColumns = true;
    // A changed item list also makes the sets differ.
    dynamic_cast<TSchemaChoiceOptions *>(again.GetChoiceOptions())->ItemsOptions().SelectedItems << "more";
    EXPECT_FALSE(again.Equals(set));
}

TEST_P(SourceOptionsDatabaseTest, AFailedSetLoadChangesNeitherChoiceNorSource)
{
    TNItemSourceSetOptions set(QStringLiteral("Table"), QStringLiteral("SetTypeNTo1"));
    TMyIniFile good(Write({"SourceSchema=" + Side->Schema, "SelectedItems=orders", "Columns=2", "MapColumns=1"}));
    set.LoadFromFile(good, "Load");
    TMyIniFile bad(Write({"SourceSchema=elsewhere", "SelectedItems=lines,x", "Columns=2|two", "MapColumns=0"},
                         "bad.uls"));
    // "Columns=2|two" has a part that is not a number, so the load fails with an error naming the
    // Columns key.
    EXPECT_NE(ErrorOf([&] { set.LoadFromFile(bad, "Load"); }).indexOf("\"Columns\""), -1);
    // The failed load leaves the items, schema, selection and MapColumns exactly as the good file
    // set them.
    EXPECT_EQ(set.ItemNames(), QStringList{"orders"});
    EXPECT_EQ(set.ItemDescription(), Side->Schema);
    EXPECT_EQ(set.GetSourceOptions()->SelectedColumns, QStringList{"1"});
    EXPECT_TRUE(set.GetSourceOptions()->MapColumns);

    TMyIniFile empty(Write({"SourceSchema=" + Side->Schema, "SelectedItems="}, "empty.uls"));
    set.LoadFromFile(empty, "Load");
    // An empty SelectedItems value loads without error and gives zero items.
    EXPECT_EQ(set.ItemCount(), 0) << "a set without items loads and reads nothing";
}

// Every test runs against an SQLite source and a PostgreSQL source.
INSTANTIATE_TEST_SUITE_P(Kinds, SourceOptionsDatabaseTest, ::testing::Values("Sqlite", "Postgres"));

} // namespace
