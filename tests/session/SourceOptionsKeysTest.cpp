// The keys of the source option groups, without a database: what each group
// writes and in which order, what it reads back (legacy keys included), how
// malformed values fail, and which differences Equals sees.
#include "app/AppException.h"
#include "app/MyIniFile.h"
#include "support/QStringPrinter.h"
#include "session/CommaText.h"
#include "session/QuerySourceOptions.h"
#include "session/SchemaChoiceOptions.h"
#include "session/SourceItemsOptions.h"
#include "session/TableSourceOptions.h"
#include "support/ErrorOf.h"

#include <QFile>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

namespace {

// Each test gets its own temporary directory, so files written by one test never reach another;
// the helpers below hand-write sections, save a group and read the raw text back.
class SourceOptionsKeysTest : public ::testing::Test
{
protected:
    // ASSERT here stops the test before any helper writes into a directory that could not be
    // created.
    void SetUp() override { ASSERT_TRUE(m_dir.isValid()); }

    QString Path(const QString &name) const { return m_dir.filePath(name); }

    // Truncate means a name written again in a loop holds only the latest section. The default
    // name lets successive cases share one file, and the returned path is what TMyIniFile is
    // opened with.
    QString Write(const QString &text, const QString &name = QStringLiteral("session.uld"))
    {
        QFile file(Path(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(text.toUtf8());
        return file.fileName();
    }

    // The whole file is read as UTF-8 so it can be compared character for character with Section's
    // output, CR LF included.
    static QString Read(const QString &fileName)
    {
        QFile file(fileName);
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        return QString::fromUtf8(file.readAll());
    }

    // A section of hand-written keys, lines ending in CR LF.
    static QString Section(const QString &name, const QStringList &lines)
    {
        // Example: Section("Load", {"A=1", "B=2"}) gives "[Load]\r\nA=1\r\nB=2\r\n". An empty list
        // gives "[Load]\r\n\r\n", a section with no keys.
        return QLatin1Char('[') + name + QStringLiteral("]\r\n") + lines.join(QStringLiteral("\r\n"))
            + QStringLiteral("\r\n");
    }

    // The earlier saved.uld is removed first, so the text read back holds only what this
    // SaveToFile wrote. The fixed name is also what later tests open with Path("saved.uld") to
    // load the saved keys.
    template <class TGroup>
    QString Saved(TGroup &group, const QString &section = QStringLiteral("Load"))
    {
        const QString name = Path(QStringLiteral("saved.uld"));
        QFile::remove(name);
        TMyIniFile file(name);
        group.SaveToFile(file, section);
        return Read(name);
    }

    // Sets a state unlike a new object's, so load tests can see which fields a load overwrites.
    // Columns are held zero-based: "0", "2", "3" are written as "1|3|4".
    static TTableSourceOptions &FillTable(TTableSourceOptions &table)
    {
        table.SelectedColumns = QStringList{"0", "2", "3"};
        table.MapColumns = true;
        table.SetSchema(QStringLiteral("SALES"));
        table.SchemaOptions().ShowViews = true;
        table.SetItemName(QStringLiteral("ORDERS"));
        return table;
    }

    QTemporaryDir m_dir;
};

// Keys must come out in this order: Columns, MapColumns, SourceSchema, ShowViews, SourceTable,
// SelectedFields. In SelectedFields a name with a blank, comma or quote is wrapped in double
// quotes with inner quotes doubled, and a plain name stays bare.
TEST_F(SourceOptionsKeysTest, TableSourceWritesItsKeysInOrder)
{
    TTableSourceOptions table;
    FillTable(table);
    table.SelectedFields = QStringList{"ORDER_ID", "CUSTOMER NAME", "A,B", "SAY \"HI\"", "PLAIN"};
    EXPECT_EQ(Saved(table), Section("Load", {"Columns=1|3|4", "MapColumns=1", "SourceSchema=SALES", "ShowViews=1",
                                              "SourceTable=ORDERS",
                                              R"(SelectedFields=ORDER_ID,"CUSTOMER NAME","A,B","SAY ""HI""",PLAIN)"}));

    // A new object still writes every key, with empty text or 0 as the value.
    TTableSourceOptions fresh;
    EXPECT_EQ(Saved(fresh), Section("Load", {"Columns=", "MapColumns=0", "SourceSchema=", "ShowViews=0",
                                              "SourceTable=", "SelectedFields="}))
        << "a new table source selects nothing and maps automatically";
    EXPECT_EQ(fresh.SetType, "SetType1To1");
}

TEST_F(SourceOptionsKeysTest, QuerySourceWritesItsKeysInOrderWithLineBreaksMarked)
{
    TQuerySourceOptions query;
    EXPECT_EQ(query.ItemName, "Data");
    EXPECT_EQ(query.DefaultDestName, "Data");
    query.SelectedColumns = QStringList{"1"};
    // The SQL mixes CR LF, bare LF and bare CR breaks. Each is written as the {<br>} marker, which
    // keeps the whole statement on one line of the file.
    query.SetSql(QStringLiteral("select a,\r\n  b\r\nfrom t\nwhere c = 'x'\rorder by a"));
    EXPECT_EQ(Saved(query), Section("Load", {"Columns=2", "MapColumns=0",
                                              "Sql=select a,{<br>}  b{<br>}from t{<br>}where c = 'x'{<br>}order by a"}));

    // On load every marker becomes CR LF, so "from t\nwhere" comes back as "from t\r\nwhere".
    TQuerySourceOptions loaded;
    TMyIniFile file(Path("saved.uld"));
    loaded.LoadFromFile(file, "Load");
    EXPECT_EQ(loaded.Sql(), "select a,\r\n  b\r\nfrom t\r\nwhere c = 'x'\r\norder by a");
    EXPECT_EQ(loaded.SelectedColumns, QStringList{"1"});
    EXPECT_TRUE(loaded.Equals(query)) << "line breaks of any style are the same query";
}

// Rules in the case table: a SourceSchema or SourceTable key wins over the legacy Schema or Table
// key, even when it is present but empty (fourth case). Blanks around column numbers are allowed:
// " 2 | 1 " becomes {"1", "0"}. "true" counts as a set flag. A missing key resets its field, so
// the empty section clears all of FillTable's values.
TEST_F(SourceOptionsKeysTest, TableSourceReadsNewKeysThenLegacyKeysThenDefaults)
{
    struct TCase
    {
        QStringList lines;
        QString schema, table;
        QStringList columns;
        bool mapColumns;
    };
    const QList<TCase> cases = {
        {{"Columns=1|3|4", "MapColumns=1", "SourceSchema=SALES", "SourceTable=ORDERS"}, "SALES", "ORDERS", {"0", "2", "3"}, true},
        {{"Schema=OLD", "Table=LEGACY"}, "OLD", "LEGACY", {}, false},
        {{"Schema=OLD", "SourceSchema=NEW", "Table=LEGACY", "SourceTable=CURRENT"}, "NEW", "CURRENT", {}, false},
        {{"SourceSchema=", "Schema=OLD", "SourceTable=", "Table=LEGACY"}, "", "", {}, false},
        {{"Columns= 2 | 1 ", "MapColumns=true"}, "", "", {"1", "0"}, true},
        {{"Columns=", "MapColumns=0"}, "", "", {}, false},
        {{}, "", "", {}, false},
    };
    // Every case starts from FillTable's state, so an expected empty value proves the load wrote
    // that field.
    for (const TCase &c : cases) {
        TTableSourceOptions table;
        FillTable(table);
        TMyIniFile file(Write(Section("Load", c.lines)));
        table.LoadFromFile(file, "Load");
        const std::string where = c.lines.join(" ").toStdString();
        EXPECT_EQ(table.Schema(), c.schema) << where;
        EXPECT_EQ(table.TableOptions().Schema, c.schema) << "the table part follows the schema part: " << where;
        EXPECT_EQ(table.Table(), c.table) << where;
        EXPECT_EQ(table.SelectedColumns, c.columns) << where;
        EXPECT_EQ(table.MapColumns, c.mapColumns) << where;
        EXPECT_FALSE(table.SchemaOptions().ShowViews) << where;
    }
}

// SelectedFields is read only when the section is named Unload, in any letter case. The inner
// block ends the first TMyIniFile before a second object opens the same file.
TEST_F(SourceOptionsKeysTest, SelectedFieldsAreReadOnlyInUnloadSections)
{
    const QStringList names = {"ID", "FIRST NAME", "A,B", "SAY \"HI\"", " LEAD", "ÄÖÜ 名前"};
    TTableSourceOptions table;
    table.SetItemName(QStringLiteral("T"));
    table.SelectedFields = names;
    const QString file = Path("unload.uld");
    {
        TMyIniFile ini(file);
        table.SaveToFile(ini, "Unload");
        table.SaveToFile(ini, "Load");
    }
    TMyIniFile ini(file);
    for (const QString &section : {QStringLiteral("Unload"), QStringLiteral("UNLOAD")}) {
        TTableSourceOptions loaded;
        loaded.LoadFromFile(ini, section);
        EXPECT_EQ(loaded.SelectedFields, names) << "names with blanks, commas and quotes come back whole";
    }
    // The Load section does hold a SelectedFields key, because SaveToFile wrote one there, but a
    // load from it ignores the key and empties the list.
    TTableSourceOptions inLoad;
    inLoad.SelectedFields = QStringList{"STALE"};
    inLoad.LoadFromFile(ini, "Load");
    EXPECT_TRUE(inLoad.SelectedFields.isEmpty()) << "outside unload sessions the list is not part of the file";

    struct TCase
    {
        QStringList lines;
        QStringList fields;
    };
    // SelectedFields wins over UnloadFields. When SelectedFields is empty or missing, UnloadFields
    // is used. Doubled quotes inside quotes decode to one quote. Blanks around names are trimmed,
    // and an unquoted empty entry such as the one in ",," is dropped.
    const QList<TCase> cases = {
        {{"SelectedFields=A,B", "UnloadFields=X"}, {"A", "B"}},
        {{"SelectedFields=", "UnloadFields=X,\"Y Z\""}, {"X", "Y Z"}},
        {{"UnloadFields=X"}, {"X"}},
        {{"SelectedFields=\"\"\"Q\"\"\",R"}, {"\"Q\"", "R"}},
        {{"SelectedFields= A , \"B C\" ,, D"}, {"A", "B C", "D"}},
    };
    for (const TCase &c : cases) {
        TTableSourceOptions loaded;
        TMyIniFile handWritten(Write(Section("Unload", c.lines), "hand.uld"));
        loaded.LoadFromFile(handWritten, "Unload");
        EXPECT_EQ(loaded.SelectedFields, c.fields) << c.lines.join(" ").toStdString();
    }
}

// None of these is a list of one-based column numbers: a word, 0, a negative number, an empty
// part, a separator at either end or a decimal. The error message must carry the trimmed bad
// value.
TEST_F(SourceOptionsKeysTest, MalformedColumnsFailTheLoadNamingTheKeyAndChangeNothing)
{
    const QStringList badValues = {"1|x", "0", "-1", "1||2", "1|2|", "|1", "1.5", "one"};
    for (const QString &bad : badValues) {
        TTableSourceOptions table;
        FillTable(table);
        const QString file = Write(Section("Load", {"Columns=" + bad, "MapColumns=0", "SourceSchema=OTHER",
                                                    "ShowViews=0", "SourceTable=ELSEWHERE"}));
        TMyIniFile ini(file);
        // The load is all or nothing. Every field checked below keeps its FillTable value,
        // including schema, table and ShowViews, whose keys come after Columns and are valid.
        const QString error = ErrorOf([&] { table.LoadFromFile(ini, "Load"); });
        EXPECT_TRUE(error.startsWith("The value of the key \"Columns\" is not a list of column numbers")) << error.toStdString();
        EXPECT_TRUE(error.contains(bad.trimmed())) << error.toStdString();
        EXPECT_EQ(table.SelectedColumns, (QStringList{"0", "2", "3"})) << bad.toStdString();
        EXPECT_TRUE(table.MapColumns) << bad.toStdString();
        EXPECT_EQ(table.Schema(), "SALES") << bad.toStdString();
        EXPECT_EQ(table.Table(), "ORDERS") << bad.toStdString();
        EXPECT_TRUE(table.SchemaOptions().ShowViews) << bad.toStdString();

        // Saved afterwards, the options still write what they held.
        table.SaveToFile(ini, "Load");
        TTableSourceOptions again;
        again.LoadFromFile(ini, "Load");
        EXPECT_TRUE(again.Equals(table)) << bad.toStdString();
    }

    TQuerySourceOptions query;
    query.SetSql(QStringLiteral("select 1"));
    // A query source fails the same way, and its Sql keeps "select 1" although the Sql key in the
    // file is valid.
    TMyIniFile ini(Write(Section("Load", {"Columns=2|b", "Sql=select 2"})));
    EXPECT_NE(ErrorOf([&] { query.LoadFromFile(ini, "Load"); }).indexOf("\"Columns\""), -1);
    EXPECT_EQ(query.Sql(), "select 1");

    // A bad MapColumns value names its own key. The table name stays at its default although
    // SourceTable=X was readable.
    TMyIniFile badFlag(Write(Section("Load", {"Columns=1", "MapColumns=maybe", "SourceTable=X"})));
    TTableSourceOptions table;
    EXPECT_NE(ErrorOf([&] { table.LoadFromFile(badFlag, "Load"); }).indexOf("\"MapColumns\""), -1);
    EXPECT_EQ(table.Table(), "");
}

// Each change is checked in both directions, so Equals must be symmetric for every difference.
TEST_F(SourceOptionsKeysTest, EqualsComparesTheUsersChoicesOnly)
{
    using TChange = std::function<void(TTableSourceOptions &)>;
    const QList<QPair<const char *, TChange>> differences = {
        {"schema", [](TTableSourceOptions &t) { t.SetSchema("OTHER"); }},
        {"views flag", [](TTableSourceOptions &t) { t.SchemaOptions().ShowViews = false; }},
        {"table", [](TTableSourceOptions &t) { t.SetItemName("OTHER"); }},
        {"column order", [](TTableSourceOptions &t) { t.SelectedColumns = QStringList{"2", "0", "3"}; }},
        {"column set", [](TTableSourceOptions &t) { t.SelectedColumns.removeLast(); }},
        {"mapping", [](TTableSourceOptions &t) { t.MapColumns = false; }},
    };
    TTableSourceOptions base;
    FillTable(base);
    for (const auto &[what, change] : differences) {
        TTableSourceOptions other;
        FillTable(other);
        EXPECT_TRUE(other.Equals(base));
        change(other);
        EXPECT_FALSE(other.Equals(base)) << what;
        EXPECT_FALSE(base.Equals(other)) << what;
    }
    // SelectedFields and ColumnNames differ here, yet the objects stay equal.
    TTableSourceOptions sameChoice;
    FillTable(sameChoice);
    sameChoice.SelectedFields = QStringList{"X"};
    sameChoice.ColumnNames = QStringList{"A", "B"};
    EXPECT_TRUE(sameChoice.Equals(base)) << "field names by name and read structure are no user choice here";

    // Query comparison ignores blanks at the ends of the text and of its lines, and the style of
    // line break, but a break replaced by a blank counts as a difference. So does the mapping
    // flag.
    TQuerySourceOptions query;
    query.SetSql(QStringLiteral("select 1\r\nfrom t"));
    TQuerySourceOptions blanks;
    blanks.SetSql(QStringLiteral("  select 1\nfrom t \r\n"));
    EXPECT_TRUE(query.Equals(blanks));
    blanks.SetSql(QStringLiteral("select 1 from t"));
    EXPECT_FALSE(query.Equals(blanks));
    blanks.SetSql(query.Sql());
    blanks.MapColumns = true;
    EXPECT_FALSE(query.Equals(blanks));

    // Sources of different types never compare equal, and a table source is not equal to its own
    // schema part.
    EXPECT_FALSE(query.Equals(base));
    EXPECT_FALSE(base.Equals(query));
    EXPECT_FALSE(base.Equals(base.SchemaOptions()));
}

TEST_F(SourceOptionsKeysTest, QueryTextForTheReaderAndForDescriptions)
{
    // ReaderSql trims leading blanks and removes only the last semicolon together with what
    // follows it. "  select 1 ;  \r\n" keeps the blank before the semicolon, "select 1;;" loses
    // only one semicolon, and a quoted ';' that is not last stays.
    const QList<QPair<QString, QString>> readerTexts = {
        {"select 1;", "select 1"},
        {"  select 1 ;  \r\n", "select 1 "},
        {"select 1;;", "select 1;"},
        {"select ';'", "select ';'"},
        {"", ""},
    };
    for (const auto &[sql, expected] : readerTexts) {
        TQuerySourceOptions query;
        query.SetSql(sql);
        EXPECT_EQ(query.ReaderSql(), expected) << sql.toStdString();
    }

    const QString longText = QStringLiteral("select a, b, c from some_table where x = 'abcdefghijklmnopqrstuvwxyz0123456789'");
    // Texts shorter than 85 characters are kept whole; longer ones are cut to 80 characters plus "
    // ...". Example: length 85 gives 80 characters and " ...", 84 in all. The text is repeated so
    // that 200 characters exist.
    for (int length : {0, 1, 84, 85, 86, 200}) {
        QString sql = longText.repeated(4).left(length);
        TQuerySourceOptions query;
        query.SetSql(sql);
        const QString expected = length < 85 ? sql : sql.left(80) + " ...";
        EXPECT_EQ(query.GetItemDescription(), expected) << length;
    }
}

TEST_F(SourceOptionsKeysTest, ItemsAreReadFromTheFirstKeyThatNamesAny)
{
    struct TCase
    {
        QStringList lines;
        QStringList items;
    };
    // The first of SelectedItems, Tables, Collections and TableMaps that names any item decides,
    // and empty keys are skipped. A TableMaps entry holds flag, item and target. Only entries with
    // a true flag (-1, 1, True, TRUE) are chosen, and empty entries between '|' are skipped. With
    // ';' as separator a '#' stays inside the name, as in "A#1".
    const QList<TCase> cases = {
        {{"SelectedItems=A,\"B C\"", "Tables=X", "TableMaps=-1#Y#Z"}, {"A", "B C"}},
        {{"SelectedItems=", "Tables=X,Y", "Collections=Q"}, {"X", "Y"}},
        {{"Collections=Q,R"}, {"Q", "R"}},
        {{"SelectedItems=", "Tables=", "Collections=", "TableMaps=-1#A#X|0#B#Y"}, {"A"}},
        {{"TableMaps=True;A;X|false;B;Y|1;C;Z|TRUE;D;W"}, {"A", "C", "D"}},
        {{"TableMaps=-1;A#1;X|0;B;Y"}, {"A#1"}},
        {{"TableMaps=-1#A#X||-1#B#Y|"}, {"A", "B"}},
        {{"TableMaps="}, {}},
        {{}, {}},
    };
    for (const TCase &c : cases) {
        TSourceItemsOptions items;
        // STALE proves that even a section with no item keys replaces the list.
        items.SelectedItems = QStringList{"STALE"};
        TMyIniFile file(Write(Section("Load", c.lines)));
        items.LoadFromFile(file, "Load");
        EXPECT_EQ(items.SelectedItems, c.items) << c.lines.join(" ").toStdString();
    }

    // A bad flag fails the whole key even when an earlier entry is valid, and the previous items
    // are kept.
    for (const QString &bad : {QStringLiteral("x#A#X"), QStringLiteral("-1#A#X|yes#B#Y")}) {
        TSourceItemsOptions items;
        items.SelectedItems = QStringList{"KEPT"};
        TMyIniFile file(Write(Section("Load", {"TableMaps=" + bad})));
        const QString error = ErrorOf([&] { items.LoadFromFile(file, "Load"); });
        EXPECT_TRUE(error.startsWith("The value of the key \"TableMaps\"")) << error.toStdString();
        EXPECT_EQ(items.SelectedItems, QStringList{"KEPT"});
    }
}

TEST_F(SourceOptionsKeysTest, SchemaChoiceWritesSchemaViewsAndItemsAndReadsThemBack)
{
    TSchemaChoiceOptions choice;
    choice.SchemaOptions().Schema = QStringLiteral("APP");
    choice.SchemaOptions().ShowViews = true;
    choice.ItemsOptions().SelectedItems = QStringList{"ORDERS", "ORDER LINES", "X,Y", "\"Q\""};
    // Keys are written in the order schema, ShowViews, then items, with items quoted the way
    // SelectedFields is.
    EXPECT_EQ(Saved(choice), Section("Load", {"SourceSchema=APP", "ShowViews=1",
                                               R"(SelectedItems=ORDERS,"ORDER LINES","X,Y","""Q""")"}));
    TSchemaChoiceOptions loaded;
    TMyIniFile file(Path("saved.uld"));
    loaded.LoadFromFile(file, "Load");
    EXPECT_EQ(loaded.ItemNames(), choice.ItemNames());
    EXPECT_EQ(loaded.ItemCount(), 4);
    // The description of a schema choice is its schema name.
    EXPECT_EQ(loaded.GetDescription(), "APP");
    EXPECT_TRUE(loaded.Equals(choice));

    loaded.ItemsOptions().SelectedItems.swapItemsAt(0, 1);
    EXPECT_FALSE(loaded.Equals(choice)) << "the order of the items counts";
    loaded.ItemsOptions().SelectedItems = choice.ItemNames();
    loaded.SchemaOptions().ShowViews = false;
    EXPECT_FALSE(loaded.Equals(choice));

    // ApplyItem needs a table source, so a query source fails with the cast error.
    TQuerySourceOptions query;
    EXPECT_EQ(ErrorOf([&] { choice.ApplyItem(query, 0); }),
              "Cast Error: TSourceOptions to TTableSourceOptions, Real type: TQuerySourceOptions");
    // Item indexes run from 0 to the item count minus one, so 4 of 4 items fails.
    TTableSourceOptions table;
    EXPECT_EQ(ErrorOf([&] { choice.ApplyItem(table, 4); }),
              "TSchemaChoiceOptions.ApplyItem, item index 4 is outside the 4 chosen items.");
    // Applying item 1 sets the schema of both the schema part and the table part. It also sets the
    // table, ItemName and DefaultDestName to that item.
    choice.ApplyItem(table, 1);
    EXPECT_EQ(table.Schema(), "APP");
    EXPECT_EQ(table.TableOptions().Schema, "APP");
    EXPECT_EQ(table.Table(), "ORDER LINES");
    EXPECT_EQ(table.ItemName, "ORDER LINES");
    EXPECT_EQ(table.DefaultDestName, "ORDER LINES");
}

TEST_F(SourceOptionsKeysTest, CommaTextKeepsEveryNameWhole)
{
    // Join followed by Split must give back every list unchanged, including empty names, edge
    // blanks, tabs, quotes and non-Latin letters.
    const QList<QStringList> lists = {
        {"A"},
        {"A", "B", "C"},
        {""},
        {"", "X", ""},
        {"with blank", "with,comma", "with\"quote", "\"quoted\"", "tab\there", " edges "},
        {"ÄÖÜ", "名前", "a'b"},
    };
    for (const QStringList &names : lists)
        EXPECT_EQ(CommaText::Split(CommaText::Join(names)), names) << CommaText::Join(names).toStdString();

    // Blank-only text gives no names, and blanks around unquoted names are trimmed. An unclosed
    // quote runs to the end of the text. Text after a closing quote is appended to the name with
    // the blank between dropped, so "A" tail gives "Atail".
    const QList<QPair<QString, QStringList>> handWritten = {
        {"", {}},
        {"   ", {}},
        {"A, B ,C", {"A", "B", "C"}},
        {"\"A \"\"B\"\" C\",D", {"A \"B\" C", "D"}},
        {"\"unclosed, still one", {"unclosed, still one"}},
        {"\"A\" tail,B", {"Atail", "B"}},
    };
    for (const auto &[text, names] : handWritten)
        EXPECT_EQ(CommaText::Split(text), names) << text.toStdString();
}

} // namespace
