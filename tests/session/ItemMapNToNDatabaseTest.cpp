// Many-to-many sessions against real databases (SQLite, and PostgreSQL under
// tests/support/with-servers.sh), loaded from hand-written session files:
// each item is pointed at its target table, a missing table is created from
// the source table with its secondary indexes after the item's rows, stored
// field maps are applied, items without one are mapped by name, and a whole
// run copies every item.
#include "session/support/SessionSides.h"
#include "app/AppException.h"
#include "app/ConvertGlobalStore.h"
#include "app/ScopedEnvVar.h"
#include "db/DBDictionary.h"
#include "db/UserStoreSandbox.h"
#include "engine/ConvertSessionExecutor.h"
#include "engine/LogConvertOutputer.h"
#include "support/QStringPrinter.h"
#include "schema/DBTableStruct.h"
#include "schema/LogCapture.h"
#include "session/ConvertSession.h"
#include "session/DBToDBSessionObjectFactory.h"
#include "session/NItemDestSetOptions.h"
#include "session/NToNItemMapOptions.h"
#include "session/SourceOptions.h"
#include "session/SourceSetOptions.h"
#include "session/TableDestOptions.h"
#include "session/TableItemMapDestColumnOptions.h"
#include "support/ErrorOf.h"

#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <functional>
#include <gtest/gtest.h>

namespace {

using namespace sessiontest;

// Runs once per database kind string given by the instantiation at the end. The source gets three
// tables, and the target already holds only "lines", whose columns are id, remark, note. So
// "orders" and "odd/name" must be created, while "lines" is loaded through its stored map.
class ItemMapNToNDatabaseTest : public ::testing::TestWithParam<const char *>
{
protected:
    void SetUp() override
    {
        // A failed ASSERT in SetUp ends the test before any database or environment change is
        // made.
        ASSERT_TRUE(m_dir.isValid());
        ASSERT_TRUE(m_store.IsValid());
        // PostgreSQL runs need the server environment checked before either side connects.
        if (Kind() == QLatin1String("Postgres"))
            LB_REQUIRE_SERVER_ENV(PostgresVariables());
        // HOME points into the temporary folder for the fixture's lifetime, so per-user files the
        // session code writes land there.
        m_home = std::make_unique<ScopedEnvVar>("HOME", QFile::encodeName(m_dir.filePath(QStringLiteral("home"))));
        RegisterAllClasses();
        Source = std::make_unique<TSessionSide>(TSessionSide::Source, Kind(), m_dir.filePath(QStringLiteral("source.db")));
        Target = std::make_unique<TSessionSide>(TSessionSide::Target, Kind(), m_dir.filePath(QStringLiteral("target.db")));
        // The index "orders_name" is what the tests expect to reappear on the created target
        // table, and the quoted "odd/name" holds a folder separator in its table name.
        for (const char *sql : {
                 "create table orders (id integer, name varchar(40), ordered date)",
                 "create index orders_name on orders (name)",
                 "insert into orders values (1, 'first', '2024-01-05')",
                 "insert into orders values (2, 'second', '2024-02-29')",
                 "insert into orders values (3, 'third', '2023-12-31')",
                 "create table lines (id integer, note varchar(40))",
                 "insert into lines values (10, 'note a')",
                 "insert into lines values (11, 'note b')",
                 "create table \"odd/name\" (k integer, v varchar(10))",
                 "insert into \"odd/name\" values (7, 'seven')",
             })
            Source->Execute(QString::fromLatin1(sql));
        // Only "lines" exists on the target; its extra "remark" column sits between id and note,
        // so the stored map's note→remark differs from a by-name copy.
        Target->Execute(QStringLiteral("create table lines (id integer, remark varchar(40), note varchar(40))"));
        // Sessions opened during a test find this fixture's factory through the global store;
        // TearDown clears it before the sides go away.
        ConvertGlobalStore::SetSessionObjectFactory(&m_sessionFactory);
    }

    void TearDown() override
    {
        ConvertGlobalStore::SetSessionObjectFactory(nullptr);
        Target.reset();
        Source.reset();
    }

    // GetParam yields the pointer from the Values list, so "Sqlite" or "Postgres".
    QString Kind() const { return QString::fromLatin1(GetParam()); }

    // SQLite's "create index" takes no schema before the table name, so
    // SQLite targets are written without one (its default schema).
    QString DestSchema() const { return Kind() == QLatin1String("Sqlite") ? QString() : Target->Schema; }

    // A many-to-many session file: every source table of the setup, "lines"
    // into the existing target table with its note going to "remark".
    QString WriteSession(const QStringList &extra = {})
    {
        // TableMaps entries are "flag;source;dest" separated by "|". The pair with flag 0 is not
        // in SelectedItems, and "to be created" appears in two letter cases. FieldsMaps gives
        // "lines" id→id and note→remark.
        QStringList lines = {
            "ConvertType=TableSetToTableSet", "SourceType=TableSet", "DestType=TableSet",
            "SourceSchema=" + Source->Schema, "SelectedItems=orders,lines,odd/name",
            "DestSchema=" + DestSchema(), "LoadType=Append",
            "TableMaps=-1;orders;to be created|-1;lines;lines|0;skipped;X|-1;odd/name;To Be Created",
            "FieldsMaps=lines=-1;id;id;;0|-1;note;remark;;0",
        };
        // Each extra line replaces the default line with the same key and is appended at the end;
        // "DestSchema=no_such_schema" removes "DestSchema=...", for example.
        for (const QString &line : extra) {
            // The key keeps its "=" so that "Source" cannot match both "SourceType=" and
            // "SourceSchema=".
            const QString key = line.section(QLatin1Char('='), 0, 0) + QLatin1Char('=');
            lines.erase(std::remove_if(lines.begin(), lines.end(), [&](const QString &l) { return l.startsWith(key); }),
                        lines.end());
            lines << line;
        }
        const QString name = m_dir.filePath(QStringLiteral("many.ula"));
        QFile file(name);
        // Truncate lets a second WriteSession in the same test overwrite the earlier file, and the
        // QFile is closed when the function returns.
        EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        // The file is one [Load] section with CRLF line ends.
        file.write((QStringLiteral("[Load]\r\n") + lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toUtf8());
        return name;
    }

    std::unique_ptr<TConvertSession> Open(const QString &name)
    {
        return m_sessionFactory.OpenSession(name);
    }

    // A reference dynamic_cast throws std::bad_cast if the session's options are not the
    // many-to-many types, which fails the test instead of reading a wrong object.
    static TNToNItemMapOptions &Map(TConvertSession &session)
    {
        return dynamic_cast<TNToNItemMapOptions &>(session.ItemMapOptions());
    }
    static TTableItemMapDestColumnOptions &DestColumns(TConvertSession &session)
    {
        return dynamic_cast<TTableItemMapDestColumnOptions &>(*Map(session).DestColumnOptions());
    }
    static TTableDestOptions &Dest(TConvertSession &session)
    {
        return dynamic_cast<TTableDestOptions &>(*session.DestSetOptions().GetDestOptions());
    }
    static TSourceOptions &SourceOf(TConvertSession &session)
    {
        return *session.SourceSetOptions().GetSourceOptions();
    }

    QStringList TargetTables() const { return Target->Factory.GetDictionary()->GetTables(Target->Schema); }

    // The count covers every index on the table; tests compare it before and after, so only the
    // difference matters.
    int TargetIndexCount(const QString &table) const
    {
        const QString sql = Kind() == QLatin1String("Postgres")
            ? QStringLiteral("select count(*) from pg_indexes where schemaname = '%1' and tablename = '%2'").arg(Target->Schema, table)
            : QStringLiteral("select count(*) from sqlite_master where type = 'index' and tbl_name = '%1'").arg(table);
        return Target->Rows(sql).value(0).toInt();
    }

    // Takes the list by value and sorts it, so row order from the database cannot fail a
    // comparison.
    static QStringList Sorted(QStringList rows)
    {
        rows.sort();
        return rows;
    }

    // The field map a new table gets: every column to the field at its
    // position, "auto detect" for the target's date fields.
    static QString GeneratedMap(const QStringList &columns, const TTableStruct &target)
    {
        QStringList entries;
        for (int i = 0; i < columns.size(); ++i) {
            // The i-th source column is paired with the i-th target field, a mapping by position.
            const QString field = target.SourceFieldNames.At(i);
            entries << QStringList{"-1", columns.at(i), field, target.IsDateTimeField(field) ? "auto detect" : "", "0"}.join(';');
        }
        return entries.join('|');
    }

    // Writes the run's log to run.log, reports any failed item names in the failure message, and
    // returns Execute's result for the caller to assert.
    bool Run(TConvertSession &session)
    {
        TConvertSessionExecutor executor;
        TLogConvertOutputer outputer(m_dir.filePath(QStringLiteral("run.log")));
        executor.SetOutputer(&outputer);
        executor.SetSession(&session);
        const bool done = executor.Execute();
        EXPECT_TRUE(executor.FailedItems().isEmpty()) << executor.FailedItems().join(", ").toStdString();
        return done;
    }

    std::unique_ptr<TSessionSide> Source;
    std::unique_ptr<TSessionSide> Target;

private:
    // Declared first, so it is destroyed last, after every member that uses files inside it.
    QTemporaryDir m_dir;
    UserStoreSandbox m_store;
    std::unique_ptr<ScopedEnvVar> m_home;
    TDBToDBSessionObjectFactory m_sessionFactory;
};

TEST_P(ItemMapNToNDatabaseTest, EachItemGetsItsTableCreatedWhenMissing)
{
    auto session = Open(WriteSession());
    TNToNItemMapOptions &map = Map(*session);
    TTableItemMapDestColumnOptions &columns = DestColumns(*session);
    TTableDestOptions &dest = Dest(*session);
    TSourceOptions &source = SourceOf(*session);
    // Only the three selected pairs are items; the flag-0 pair is not counted.
    ASSERT_EQ(map.ItemCount(), 3);

    // "to be created" in any letter case: a table named like the source.
    session->ConfigOne(0);
    EXPECT_TRUE(columns.IsNewTable());
    EXPECT_TRUE(TargetTables().contains(QStringLiteral("orders")));
    // Created names are looked up by the source table's name.
    EXPECT_EQ(columns.CreatedTableName(QStringLiteral("orders")), "orders");
    EXPECT_EQ(dest.Table(), "orders");
    EXPECT_EQ(dest.Schema(), DestSchema());
    EXPECT_EQ(dest.LoadType(), "Append");
    EXPECT_TRUE(dest.InBatch());
    EXPECT_EQ(map.CurrentSourceName(), "orders");
    EXPECT_EQ(map.CurrentDestName(), "orders");
    EXPECT_EQ(source.ColumnNames, QStringList({"id", "name", "ordered"}));
    // SelectedColumns holds column positions as strings.
    EXPECT_EQ(source.SelectedColumns, QStringList({"0", "1", "2"}));
    EXPECT_EQ(dest.DestFieldNames(), dest.TableStruct().SourceFieldNames.Items());
    // The map generated for a new table is stored under the source name "orders".
    EXPECT_EQ(columns.FieldsMaps().Value(QStringLiteral("orders")), GeneratedMap(source.ColumnNames, dest.TableStruct()));
    EXPECT_TRUE(dest.DateFormats().Contains(dest.FieldName(2))) << "the date column is detected at run time";

    // Its secondary index follows the item's rows.
    const int indexesBefore = TargetIndexCount(QStringLiteral("orders"));
    EXPECT_TRUE(columns.HasPendingIndexes());
    session->AfterConvertOne(0);
    EXPECT_EQ(TargetIndexCount(QStringLiteral("orders")), indexesBefore + 1);
    EXPECT_FALSE(columns.HasPendingIndexes());

    // An existing table with a stored map; after it nothing of the earlier
    // table's statements runs again.
    session->ConfigOne(1);
    EXPECT_FALSE(columns.IsNewTable());
    EXPECT_EQ(dest.Table(), "lines");
    EXPECT_EQ(source.SelectedColumns, QStringList({"0", "1"}));
    EXPECT_EQ(dest.DestFieldNames(), QStringList({"id", "remark"}));
    EXPECT_FALSE(columns.HasPendingIndexes());
    // ErrorOf yields an empty string when the call throws nothing.
    EXPECT_EQ(ErrorOf([&] { session->AfterConvertOne(1); }), QString());
    // An unchanged count shows the index of "orders" was not created a second time.
    EXPECT_EQ(TargetIndexCount(QStringLiteral("orders")), indexesBefore + 1);

    // A name with a folder separator: the table is created and written under
    // the same safe name; the unselected pair is no item.
    session->ConfigOne(2);
    EXPECT_TRUE(columns.IsNewTable());
    EXPECT_EQ(dest.Table(), "odd_name");
    EXPECT_EQ(columns.CreatedTableName(QStringLiteral("odd/name")), "odd_name");
    EXPECT_TRUE(TargetTables().contains(QStringLiteral("odd_name")));
    EXPECT_FALSE(TargetTables().contains(QStringLiteral("odd/name")));
    // Index 3 is past the three items, so selecting it throws with the origin-index lookup named.
    EXPECT_EQ(ErrorOf([&] { session->ConfigOne(3); }), "TNToNItemMapOptions.GetOriginIndex(3)");
}

TEST_P(ItemMapNToNDatabaseTest, RunCopiesEveryItemAndAGeneratedMapIsStoredUnderTheSourceName)
{
    auto session = Open(WriteSession());
    // "lines" receives its note texts in remark and NULL in note, as the stored map sends note to
    // remark.
    ASSERT_TRUE(Run(*session));
    EXPECT_EQ(Sorted(Target->Rows(QStringLiteral("select * from %1.orders").arg(Target->Schema))),
              Sorted(Source->Rows(QStringLiteral("select * from %1.orders").arg(Source->Schema))));
    EXPECT_EQ(Sorted(Target->Rows(QStringLiteral("select * from %1.lines").arg(Target->Schema))),
              QStringList({"10|note a|<null>", "11|note b|<null>"}));
    EXPECT_EQ(Target->Rows(QStringLiteral("select * from %1.odd_name").arg(Target->Schema)), QStringList({"7|seven"}));
    // Kept to show that the second session stores the same generated map.
    const QString generated = DestColumns(*session).FieldsMaps().Value(QStringLiteral("orders"));
    EXPECT_FALSE(generated.isEmpty());

    // The same file again: the tables exist now and "orders" has no stored
    // map, so its columns go to the fields of the same names.
    auto again = Open(WriteSession());
    ASSERT_TRUE(Run(*again));
    // With Append, each table holds the first run's rows twice: 3 orders become 6, and 1 odd_name
    // row becomes 2.
    EXPECT_EQ(Target->Rows(QStringLiteral("select count(*) from %1.orders").arg(Target->Schema)), QStringList({"6"}));
    EXPECT_EQ(Target->Rows(QStringLiteral("select count(*) from %1.odd_name").arg(Target->Schema)), QStringList({"2"}));
    EXPECT_FALSE(DestColumns(*again).IsNewTable());
    EXPECT_EQ(DestColumns(*again).FieldsMaps().Value(QStringLiteral("orders")), generated);
}

TEST_P(ItemMapNToNDatabaseTest, AStoredMapChoosesColumnsAndFields)
{
    // The target columns are in another order and under other names than the source's.
    Target->Execute(QStringLiteral("create table copy (ordered_on date, label varchar(40), ident integer)"));
    auto session = Open(WriteSession(
        {"TableMaps=-1;orders;copy", "FieldsMaps=orders=-1;id;ident;yyyy;-1|0;name;label;;0|-1;ordered;ordered_on;yyyy-mm-dd"}));
    session->ConfigOne(0);
    TTableDestOptions &dest = Dest(*session);
    // Only positions 0 and 2 (id and ordered) are read, because the name entry is not chosen.
    EXPECT_EQ(SourceOf(*session).SelectedColumns, QStringList({"0", "2"}));
    EXPECT_EQ(dest.DestFieldNames(), QStringList({"ident", "ordered_on"}));
    EXPECT_EQ(dest.DateFormats().ToLines(), QStringList({"ordered_on=yyyy-mm-dd"}));
    // The last flag -1 of the ident entry is what puts ident in FlaggedFields.
    EXPECT_EQ(dest.FlaggedFields(), QStringList({"ident"}));
    ASSERT_TRUE(Run(*session));
    // label stays NULL because no source column feeds it.
    EXPECT_EQ(Sorted(Target->Rows(QStringLiteral("select ident, label from %1.copy").arg(Target->Schema))),
              QStringList({"1|<null>", "2|<null>", "3|<null>"}));
}

TEST_P(ItemMapNToNDatabaseTest, ATableThatCannotBeCreatedIsLoggedAndTheItemFails)
{
    // The schema override makes the table creation for "orders" fail.
    auto session = Open(WriteSession({"DestSchema=no_such_schema"}));
    LogCapture log;
    // The failure reaches the caller as an exception and is also logged with the item's source
    // name.
    EXPECT_FALSE(ErrorOf([&] { session->ConfigOne(0); }).isEmpty());
    EXPECT_TRUE(log.Contains(QStringLiteral("TNToNItemMapOptions.SelectItem, ResolveDest(orders): ")))
        << log.messages.join('\n').toStdString();
    // A failed creation leaves no index statements queued for AfterConvertOne.
    EXPECT_FALSE(DestColumns(*session).HasPendingIndexes());
}

INSTANTIATE_TEST_SUITE_P(Kinds, ItemMapNToNDatabaseTest, ::testing::Values("Sqlite", "Postgres"));

} // namespace
