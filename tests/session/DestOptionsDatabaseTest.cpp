// The destination option groups against a real target database (SQLite,
// and PostgreSQL under tests/support/with-servers.sh): the structure built
// from the target, the date check of mapped fields, the writer a run gets
// (the database, or a script file that keeps every row away from it), the
// one-item set and the schema container of many-to-many runs.
#include "session/support/DestItemInfoPrinter.h"
#include "session/support/SessionSides.h"
#include "app/AppException.h"
#include "app/ConvertGlobalStore.h"
#include "app/MyIniFile.h"
#include "db/DBDictionary.h"
#include "db/DBLogon.h"
#include "db/UserStoreSandbox.h"
#include "engine/SqlWriter.h"
#include "engine/UniDBWriter.h"
#include "support/QStringPrinter.h"
#include "schema/DBTableStruct.h"
#include "session/1ItemDestSetOptions.h"
#include "session/DBToDBSessionObjectFactory.h"
#include "session/ItemMapItem.h"
#include "session/NItemDestSetOptions.h"
#include "session/SchemaContainOptions.h"
#include "session/TableDestOptions.h"
#include "support/ErrorOf.h"

#include <QFile>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

namespace {

using namespace sessiontest;

// Section name read and written in every ini file here. Write puts a "[Load]" header above the
// lines to match it.
const QString Load = QStringLiteral("Load");

// Each test runs once per kind listed in INSTANTIATE_TEST_SUITE_P at the end: Sqlite and Postgres.
class DestOptionsDatabaseTest : public ::testing::TestWithParam<const char *>
{
protected:
    // Only the Postgres kind checks its server variables. The target's orders table is created
    // with the five columns of AllFields, in that order, before the session factory is installed
    // globally.
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        ASSERT_TRUE(m_store.IsValid());
        if (Kind() == QLatin1String("Postgres"))
            LB_REQUIRE_SERVER_ENV(PostgresVariables());
        RegisterAllClasses();
        Side = std::make_unique<TSessionSide>(TSessionSide::Target, Kind(), m_dir.filePath(QStringLiteral("target.db")));
        Side->Execute(QStringLiteral("create table orders (id integer, name varchar(40), ordered date, "
                                     "stamp timestamp, qty integer)"));
        ConvertGlobalStore::SetSessionObjectFactory(&m_sessionFactory);
    }

    // Clears the global factory pointer before releasing the side.
    void TearDown() override
    {
        ConvertGlobalStore::SetSessionObjectFactory(nullptr);
        Side.reset();
    }

    QString Kind() const { return QString::fromLatin1(GetParam()); }
    QString Path(const QString &name) const { return m_dir.filePath(name); }
    QString Orders() const { return Side->Schema + QStringLiteral(".orders"); }

    // Truncates and writes the lines under "[Load]" with CRLF endings in UTF-8. A failed open is
    // only an EXPECT, and the path is returned either way.
    QString Write(const QStringList &lines, const QString &name = QStringLiteral("session.uld"))
    {
        QFile file(Path(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write((QStringLiteral("[Load]\r\n") + lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toUtf8());
        return file.fileName();
    }

    // Hands the rows to the run's writer as the conversion loop does.
    static void WriteRows(TDataWriter &writer, const QList<QStringList> &rows)
    {
        // Call order used here: BeforeWork once, then NewRow, SetValue by position and Write per
        // row, then AfterWork. Position i is the i-th destination field.
        writer.BeforeWork();
        for (const QStringList &row : rows) {
            writer.NewRow();
            for (int i = 0; i < row.size(); ++i)
                writer.SetValue(i, row.at(i));
            writer.Write();
        }
        writer.AfterWork();
    }

    static QStringList AllFields() { return {"id", "name", "ordered", "stamp", "qty"}; }

    std::unique_ptr<TSessionSide> Side;

private:
    QTemporaryDir m_dir;
    UserStoreSandbox m_store;
    TDBToDBSessionObjectFactory m_sessionFactory;
};

TEST_P(DestOptionsDatabaseTest, StructureComesFromTheTargetAndFollowsTheMapping)
{
    TTableDestOptions dest;
    // The schema starts as the target's default schema.
    EXPECT_EQ(dest.Schema(), Side->Schema);
    dest.SetTable(QStringLiteral(" orders "));
    dest.SetLoadType(QStringLiteral("Upsert"));
    dest.SetUpdateKey(QStringLiteral("id"));
    dest.AfterLoad();
    // built is a reference to the structure the options own, so later AfterLoad calls change what
    // it shows.
    const TDBTableStruct &built = dest.TableStruct();
    EXPECT_EQ(built.FieldNames.Items(), AllFields());
    EXPECT_EQ(built.Schema, Side->Schema);
    // The table name is stored trimmed of its surrounding spaces.
    EXPECT_EQ(built.Table, "orders");
    EXPECT_EQ(built.LoadType, "Upsert");
    EXPECT_EQ(built.UpdateKey, "id");
    EXPECT_EQ(built.DataType(QStringLiteral("ordered")), ftDate);
    EXPECT_TRUE(IsDateTimeFieldType(built.DataType(QStringLiteral("stamp"))));
    EXPECT_EQ(built.DBTypes.Names(), AllFields());

    // Once fields are mapped, the structure holds only those fields, in mapping order. Each date
    // mask and null-if value is attached to its field name.
    dest.AddFieldWithoutDateCheck({QStringLiteral("qty"), QString(), QStringLiteral("-"), false});
    dest.AddFieldWithoutDateCheck({QStringLiteral("ordered"), QStringLiteral("yyyy-mm-dd"), QString(), false});
    dest.SetLoadType(QString());
    dest.AfterLoad();
    EXPECT_EQ(built.FieldNames.Items(), QStringList({"qty", "ordered"}));
    EXPECT_EQ(built.DateFormats.ToLines(), QStringList({"ordered=yyyy-mm-dd"}));
    EXPECT_EQ(built.NullIfs.ToLines(), QStringList({"qty=-"}));
    // A load type never chosen is written as "Replace", and run as one.
    EXPECT_EQ(built.LoadType, "Replace");

    // No table: an empty structure, nothing asked of the database.
    dest.SetTable(QStringLiteral("  "));
    dest.AfterLoad();
    EXPECT_TRUE(built.FieldNames.IsEmpty());
    EXPECT_TRUE(built.DBTypes.IsEmpty());

    // A table that does not exist: the database's error, an empty structure.
    dest.SetTable(QStringLiteral("missing"));
    EXPECT_FALSE(ErrorOf([&] { dest.AfterLoad(); }).isEmpty());
    EXPECT_TRUE(built.FieldNames.IsEmpty());
}

TEST_P(DestOptionsDatabaseTest, FormatsAreKeptForDateFieldsOnly)
{
    TTableDestOptions dest;
    dest.SetTable(QStringLiteral("orders"));
    dest.AfterLoad();
    // Mapping all fields twice still yields each field once. Only the date and timestamp columns
    // receive "auto detect".
    dest.MapAllFields();
    dest.MapAllFields();
    EXPECT_EQ(dest.DestFieldNames(), AllFields());
    EXPECT_EQ(dest.DateFormats().ToLines(), QStringList({"ordered=auto detect", "stamp=auto detect"}));

    dest.ClearFields();
    // The "yyyy" mask is dropped from the non-date field name, while the mask of ordered is kept.
    dest.AddField({QStringLiteral("name"), QStringLiteral("yyyy"), QStringLiteral("none"), true});
    dest.AddField({QStringLiteral("ordered"), QStringLiteral("dd.mm.yyyy"), QString(), false});
    EXPECT_EQ(dest.FieldInfo(0), (TDestItemInfo{"name", "", "none", true}));
    EXPECT_EQ(dest.FieldInfo(1), (TDestItemInfo{"ordered", "dd.mm.yyyy", "", false}));
    // An unknown field throws and is not added, so the count stays 2.
    EXPECT_EQ(ErrorOf([&] { dest.AddField({QStringLiteral("nope"), QString(), QString(), false}); }),
              "Item not found: the destination table \"orders\" has no field \"nope\".");
    EXPECT_EQ(dest.FieldCount(), 2);
}

TEST_P(DestOptionsDatabaseTest, RowsGoIntoTheTargetTable)
{
    TTableDestOptions dest;
    dest.SetTable(QStringLiteral("orders"));
    dest.SetLoadType(QStringLiteral("Append"));
    dest.AddFieldWithoutDateCheck({QStringLiteral("id"), QString(), QString(), false});
    dest.AddFieldWithoutDateCheck({QStringLiteral("name"), QString(), QStringLiteral("none"), false});
    // PrepareConvert picks the writer. With no script file set, that is the database writer.
    dest.PrepareConvert();
    ASSERT_NE(dest.GetCurrentWriter(), nullptr);
    EXPECT_EQ(dest.GetCurrentWriter(), dest.DBWriter());
    EXPECT_NE(dynamic_cast<TUniDBWriter *>(dest.GetCurrentWriter()), nullptr);
    EXPECT_TRUE(dest.NeedsDataTransfer());
    WriteRows(*dest.GetCurrentWriter(), {{"1", "first"}, {"2", "none"}});
    // The null-if "none" on name turns the second row's value into NULL, printed as "<null>".
    EXPECT_EQ(Side->Rows(QStringLiteral("select id, name from %1 order by id").arg(Orders())),
              QStringList({"1|first", "2|<null>"}));

    dest.SetLoadType(QStringLiteral("Struct Only"));
    // Only the load type changed, and Struct Only needs no row transfer.
    EXPECT_FALSE(dest.NeedsDataTransfer());
}

TEST_P(DestOptionsDatabaseTest, ScriptFileTakesTheRowsInsteadOfTheDatabase)
{
    TTableDestOptions dest;
    dest.SetTable(QStringLiteral("orders"));
    dest.SetLoadType(QStringLiteral("Append"));
    dest.AddFieldWithoutDateCheck({QStringLiteral("id"), QString(), QString(), false});
    dest.AddFieldWithoutDateCheck({QStringLiteral("name"), QString(), QString(), false});
    // The test does not create the scripts directory. The file is still expected there after the
    // rows are written.
    const QString script = Path(QStringLiteral("scripts/orders.sql"));
    dest.SetSaveToSqlFile(script);
    dest.SetSqlToSqlEncoding(QStringLiteral("UTF-8"));
    dest.PrepareConvert();
    auto *writer = dynamic_cast<TSqlWriter *>(dest.GetCurrentWriter());
    ASSERT_NE(writer, nullptr);
    EXPECT_EQ(writer->GetFileNameTemplate(), script);
    EXPECT_EQ(writer->GetEncoding(), "UTF-8");
    EXPECT_EQ(writer->GetDestFields(), QStringList({"id", "name"}));
    WriteRows(*writer, {{"1", "first"}, {"2", "second"}});
    // The table stays empty, because the rows went only into the script.
    EXPECT_EQ(Side->Rows(QStringLiteral("select count(*) from %1").arg(Orders())), QStringList({"0"}));
    QFile file(script);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(file.readAll());
    EXPECT_EQ(text.count(QStringLiteral("insert into")), 2) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("'second'"))) << text.toStdString();

    // Without the file the database writer is back.
    dest.SetSaveToSqlFile(QString());
    // ConfigWriter is called again so the writer choice reflects the cleared file name.
    dest.ConfigWriter();
    EXPECT_EQ(dest.GetCurrentWriter(), dest.DBWriter());
}

TEST_P(DestOptionsDatabaseTest, DescriptionsNameTheTargetAndTheStructure)
{
    TTableDestOptions dest;
    dest.SetTable(QStringLiteral("orders"));
    // With a schema set, the description reads "DB: <display name>, Table: <schema>.orders".
    // Without one, the table name stands alone.
    EXPECT_EQ(dest.GetItemDescription(), QStringLiteral("DB: ") + Side->Factory.GetLogon()->GetDisplayName()
                                              + QStringLiteral(", Table: ") + Side->Schema + QStringLiteral(".orders"));
    dest.SetSchema(QString());
    EXPECT_EQ(dest.GetItemDescription(),
              QStringLiteral("DB: ") + Side->Factory.GetLogon()->GetDisplayName() + QStringLiteral(", Table: orders"));
    dest.SetSchema(Side->Schema);
    dest.AddFieldWithoutDateCheck({QStringLiteral("ordered"), QString(), QString(), false});
    dest.AfterLoad();
    const QStringList lines = dest.Describe().split(QStringLiteral("\r\n"));
    // Two header lines, one line for the single selected field, and one DB type line per target
    // column: 2 + 1 + 1 + 5 = 9.
    ASSERT_EQ(lines.size(), 2 + 1 + 1 + AllFields().size()) << dest.Describe().toStdString();
    EXPECT_EQ(lines.at(0), "DataConvertModel class TTableDestOptions");
    EXPECT_EQ(lines.at(1), "Dest Selected Field Type:");
    EXPECT_EQ(lines.at(2), "ordered=ftDate");
    EXPECT_EQ(lines.at(3), "Dest All Field DB Type:");
    EXPECT_EQ(lines.mid(4), dest.TableStruct().DBTypes.ToLines());
}

TEST_P(DestOptionsDatabaseTest, OneItemSetLoadsItsItemAndBuildsTheStructure)
{
    T1ItemDestSetOptions set(QStringLiteral("Table"));
    auto *dest = dynamic_cast<TTableDestOptions *>(set.GetDestOptions());
    ASSERT_NE(dest, nullptr);
    // LoadType=0 in the file is expected to load as "Append".
    const QString name = Write({"DestSchema=" + Side->Schema, "DestTable=orders", "LoadType=0",
                                "DestFields=name;;;none|ordered;;yyyy-mm-dd;"});
    {
        TMyIniFile file(name);
        set.LoadFromFile(file, Load);
    }
    EXPECT_EQ(dest->TableStruct().FieldNames.Items(), QStringList({"name", "ordered"}));
    EXPECT_EQ(dest->TableStruct().LoadType, "Append");
    EXPECT_EQ(set.ItemDescription(), dest->GetItemDescription());

    const QString savedName = Path(QStringLiteral("saved.uld"));
    {
        TMyIniFile file(savedName);
        set.SaveToFile(file, Load);
    }
    T1ItemDestSetOptions reloaded(QStringLiteral("Table"));
    TMyIniFile saved(savedName);
    reloaded.LoadFromFile(saved, Load);
    // A save-and-reload round trip compares equal. Changing the table afterwards makes the two
    // unequal.
    EXPECT_TRUE(reloaded.Equals(set));
    dest->SetTable(QStringLiteral("other"));
    EXPECT_FALSE(reloaded.Equals(set));

    // A missing table fails the load with the database's error; the keys
    // read are kept as the file has them.
    T1ItemDestSetOptions missing(QStringLiteral("Table"));
    TMyIniFile missingFile(Write({"DestTable=missing", "LoadType=1"}, QStringLiteral("missing.uld")));
    EXPECT_FALSE(ErrorOf([&] { missing.LoadFromFile(missingFile, Load); }).isEmpty());
    EXPECT_EQ(dynamic_cast<TTableDestOptions *>(missing.GetDestOptions())->Table(), "missing");
}

TEST_P(DestOptionsDatabaseTest, SchemaContainerKnowsItsTablesAndConfiguresEachItem)
{
    TNItemDestSetOptions set(QStringLiteral("Table"));
    auto *contain = dynamic_cast<TSchemaContainOptions *>(set.GetContainer());
    ASSERT_NE(contain, nullptr);
    // Before any schema is set, the container uses the target's default schema.
    EXPECT_EQ(contain->Schema(), Side->Schema);
    EXPECT_EQ(set.ItemDescription(), Side->Schema);
    // Table names compare without case, since "ORDERS" is not new.
    EXPECT_FALSE(contain->IsNewItem(QStringLiteral("ORDERS")));
    EXPECT_TRUE(contain->IsNewItem(QStringLiteral("a_b")));

    Side->Execute(QStringLiteral("create table a_b (k integer, v varchar(10))"));
    // The table list is read once. a_b stays new until Refresh reads it again.
    EXPECT_TRUE(contain->IsNewItem(QStringLiteral("a_b")));
    set.Refresh();
    EXPECT_FALSE(contain->IsNewItem(QStringLiteral("A_B")));

    auto *dest = dynamic_cast<TTableDestOptions *>(set.GetDestOptions());
    ASSERT_NE(dest, nullptr);
    dest->AddFieldWithoutDateCheck({QStringLiteral("old"), QString(), QString(), false});
    dest->SetSchema(QStringLiteral("elsewhere"));
    contain->SetLoadType(QStringLiteral("Append"));
    // ConfigItem replaces the item's own settings. The schema and load type come from the
    // container, the slash in "a/b" becomes "_", earlier mapped fields are cleared, and the
    // structure is rebuilt from the target's k and v.
    set.ConfigItem(TItemMapItem{true, QStringLiteral("src"), QStringLiteral("a/b")});
    EXPECT_EQ(dest->Schema(), Side->Schema);
    EXPECT_EQ(dest->Table(), "a_b");
    EXPECT_EQ(dest->LoadType(), "Append");
    EXPECT_EQ(dest->FieldCount(), 0);
    EXPECT_EQ(dest->TableStruct().FieldNames.Items(), QStringList({"k", "v"}));

    // Without a schema of its own the set names the target's default one.
    contain->SetSchema(QString());
    EXPECT_EQ(set.ItemDescription(), Side->Schema);

    contain->SetSchema(Side->Schema);
    const QString name = Path(QStringLiteral("many.ula"));
    {
        TMyIniFile file(name);
        set.SaveToFile(file, Load);
        // Only two keys are saved for the container: the schema and the load type.
        EXPECT_EQ(file.ReadSectionValues(Load), QStringList({"DestSchema=" + Side->Schema, "LoadType=Append"}));
    }
    TNItemDestSetOptions reloaded(QStringLiteral("Table"));
    TMyIniFile file(name);
    reloaded.LoadFromFile(file, Load);
    EXPECT_TRUE(reloaded.Equals(set));
    // The reloaded set reads a fresh table list, which now includes a_b.
    EXPECT_FALSE(dynamic_cast<TSchemaContainOptions *>(reloaded.GetContainer())->IsNewItem(QStringLiteral("a_b")));
}

INSTANTIATE_TEST_SUITE_P(Kinds, DestOptionsDatabaseTest, ::testing::Values("Sqlite", "Postgres"));

} // namespace
