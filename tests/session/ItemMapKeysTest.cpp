// The many-to-many item map without a database: the pairs ("TableMaps") and
// field map strings ("FieldsMaps") as the file holds them, older separators,
// malformed values that fail the load without changing anything, the
// selected items and their positions, and the translation between a field
// map string and the mapping of one item pair.
#include "session/support/DestItemInfoPrinter.h"
#include "app/AppException.h"
#include "app/ConvertGlobalStore.h"
#include "app/MyIniFile.h"
#include "support/QStringPrinter.h"
#include "schema/DBTableStruct.h"
#include "session/ConvertTypeOptions.h"
#include "session/DBToDBSessionObjectFactory.h"
#include "session/FieldsMapStringTranslator.h"
#include "session/NToNItemMapOptions.h"
#include "session/TableDestOptions.h"
#include "session/TableItemMapDestColumnOptions.h"
#include "session/TableItemMapSourceColumnOptions.h"
#include "support/ErrorOf.h"

#include <QFile>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

namespace {

// Checks the many-to-many item map of a table-set-to-table-set session through INI files.
// "TableMaps" holds selected;source;dest pairs joined by "|", and "FieldsMaps" holds
// source=field-map items as comma-delimited text. A second fixture drives the translator between
// one field map string and a table destination. SetUp registers a session object factory in
// ConvertGlobalStore before any map is built, because each map's column groups come from it, and
// TearDown removes it again. Every map is built from m_kind, so the convert type must be set
// before NewMap runs.
const QString Load = QStringLiteral("Load");

// Pairs are selected unless stated otherwise, like the items a load keeps.
TItemMapItem Pair(const char *source, const char *dest, bool selected = true)
{
    return TItemMapItem{selected, QString::fromLatin1(source), QString::fromLatin1(dest)};
}

class ItemMapKeysTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        ConvertGlobalStore::SetSessionObjectFactory(&m_sessionFactory);
        // The convert type decides which item kinds the factory makes column groups for.
        m_kind.FromConvertType(QStringLiteral("TableSetToTableSet"));
    }

    // Clearing the pointer keeps the factory, which is destroyed with the fixture, from staying
    // registered for later tests.
    void TearDown() override { ConvertGlobalStore::SetSessionObjectFactory(nullptr); }

    QString Write(const QStringList &lines, const QString &name = QStringLiteral("session.ula"))
    {
        QFile file(m_dir.filePath(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write((QStringLiteral("[Load]\r\n") + lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toUtf8());
        return file.fileName();
    }

    std::unique_ptr<TNToNItemMapOptions> NewMap() const { return std::make_unique<TNToNItemMapOptions>(m_kind); }

    std::unique_ptr<TNToNItemMapOptions> Loaded(const QStringList &lines)
    {
        auto map = NewMap();
        TMyIniFile file(Write(lines));
        map->LoadFromFile(file, Load);
        return map;
    }

    QStringList Saved(TNToNItemMapOptions &map)
    {
        const QString name = m_dir.filePath(QStringLiteral("saved.ula"));
        // Removing the file first leaves only the keys of this one SaveToFile call in the section.
        QFile::remove(name);
        TMyIniFile file(name);
        map.SaveToFile(file, Load);
        return file.ReadSectionValues(Load);
    }

    // Here the destination column group must be the table kind; if it is not, a dynamic_cast to a
    // reference throws std::bad_cast.
    static TTableItemMapDestColumnOptions &DestColumns(const TNToNItemMapOptions &map)
    {
        return dynamic_cast<TTableItemMapDestColumnOptions &>(*map.DestColumnOptions());
    }

    TConvertTypeOptions m_kind;

private:
    QTemporaryDir m_dir;
    TDBToDBSessionObjectFactory m_sessionFactory;
};

TEST_F(ItemMapKeysTest, ColumnGroupsComeFromTheFactoryForTheKindsTypes)
{
    auto map = NewMap();
    EXPECT_NE(dynamic_cast<TTableItemMapSourceColumnOptions *>(map->SourceColumnOptions()), nullptr);
    EXPECT_NE(dynamic_cast<TTableItemMapDestColumnOptions *>(map->DestColumnOptions()), nullptr);
    // Both column groups point at the map's own item list, so edits through Items() are seen by
    // them.
    EXPECT_EQ(map->SourceColumnOptions()->Items(), &map->Items());
    EXPECT_EQ(map->DestColumnOptions()->Items(), &map->Items());
}

TEST_F(ItemMapKeysTest, OnlySelectedPairsAreItemsInTheirOrder)
{
    auto map = NewMap();
    map->Items() = {Pair("A", "X"), Pair("B", "Y", false), Pair("C", "Z")};
    // ItemCount counts selected pairs only, and GetOriginIndex maps a selected position to its
    // index in Items(): 0 gives 0, and 1 gives 2 because B is skipped. Positions outside 0 to
    // ItemCount-1 fail with the method and index in the message.
    EXPECT_EQ(map->ItemCount(), 2);
    EXPECT_EQ(map->GetOriginIndex(0), 0);
    EXPECT_EQ(map->GetOriginIndex(1), 2);
    EXPECT_EQ(ErrorOf([&] { map->GetOriginIndex(2); }), "TNToNItemMapOptions.GetOriginIndex(2)");
    EXPECT_EQ(ErrorOf([&] { map->GetOriginIndex(-1); }), "TNToNItemMapOptions.GetOriginIndex(-1)");
    // GetDestName indexes all of Items(), selected or not: index 1 is B's "Y", not C's "Z".
    EXPECT_EQ(map->DestColumnOptions()->GetDestName(1), "Y");
}

TEST_F(ItemMapKeysTest, PairsOfEveryFormReadBackSelectedOnly)
{
    struct TCase
    {
        const char *value;
        TItemMapItems items;
    };
    // A selection may be written as -1/0, True/false or 1, and "#" is an older separator. A
    // missing destination reads as empty, unselected pairs are not kept, and a lone "0" yields
    // nothing.
    const TCase cases[] = {
        {"-1;A;X|0;B;Y|-1;C;To Be Created", {Pair("A", "X"), Pair("C", "To Be Created")}},
        {"-1#A#X|0#B#Y", {Pair("A", "X")}},
        {"True;A;X|false;B;Y|1;C;", {Pair("A", "X"), Pair("C", "")}},
        {"-1;A", {Pair("A", "")}},
        {"0", {}},
        {"", {}},
    };
    for (const TCase &c : cases) {
        auto map = Loaded({QStringLiteral("TableMaps=") + QString::fromLatin1(c.value)});
        EXPECT_EQ(map->Items(), c.items) << c.value;
    }
}

TEST_F(ItemMapKeysTest, TheFirstItemKeyThatNamesTablesStandsInForMissingPairs)
{
    struct TCase
    {
        QStringList lines;
        QStringList sources;
    };
    // SelectedItems is used first unless it is empty, then SelectedTables, then Tables; quoted
    // names keep their spaces. Pairs from TableMaps win over all of them, and every item taken
    // from these keys is selected.
    const TCase cases[] = {
        {{"SelectedItems=A,\"B C\"", "SelectedTables=X", "Tables=Y"}, {"A", "B C"}},
        {{"SelectedItems=", "SelectedTables=X,Y", "Tables=Z"}, {"X", "Y"}},
        {{"Tables=Z"}, {"Z"}},
        // The pairs win when the file has them.
        {{"SelectedItems=A,B", "TableMaps=-1;B;T"}, {"B"}},
    };
    for (const TCase &c : cases) {
        auto map = Loaded(c.lines);
        QStringList sources;
        for (const TItemMapItem &item : map->Items()) {
            sources << item.Source;
            EXPECT_TRUE(item.Selected);
        }
        EXPECT_EQ(sources, c.sources) << c.lines.join(' ').toStdString();
    }
}

TEST_F(ItemMapKeysTest, SavedPairsAndFieldMapsLoadBackEqual)
{
    // Each comma-separated element is one source=map item; the quoted element keeps "C D=..."
    // whole.
    auto map = Loaded({"TableMaps=-1;A;X|0;B;Y|-1;C D;To Be Created",
                       "FieldsMaps=A=-1;id;ID;;0|0;x;;;0,\"C D=-1;d;D;auto detect;-1\""});
    EXPECT_EQ(DestColumns(*map).FieldsMaps().ToLines(),
              QStringList({"A=-1;id;ID;;0|0;x;;;0", "C D=-1;d;D;auto detect;-1"}));
    // A comma and a double quote inside a map survive the comma-delimited text.
    DestColumns(*map).FieldsMaps().SetValue(QStringLiteral("E"), QStringLiteral("-1;e;E;dd, mm \"yy\";0"));
    const QStringList saved = Saved(*map);
    ASSERT_EQ(saved.size(), 2);
    // B was unselected and so not kept by the load, which leaves only A and C D to be written.
    EXPECT_EQ(saved.at(0), "TableMaps=-1;A;X|-1;C D;To Be Created");
    EXPECT_TRUE(saved.at(1).startsWith(QStringLiteral("FieldsMaps="))) << saved.at(1).toStdString();

    auto reloaded = Loaded(saved);
    EXPECT_TRUE(reloaded->Equals(*map));
    EXPECT_EQ(DestColumns(*reloaded).FieldsMaps().ToLines(), DestColumns(*map).FieldsMaps().ToLines());

    // Each change makes Equals false: a destination name in another case, deselecting a pair,
    // removing one, changing a field map, or adding a map with empty text.
    const std::function<void(TNToNItemMapOptions &)> changes[] = {
        [](TNToNItemMapOptions &m) { m.Items()[0].Dest = QStringLiteral("x"); },
        [](TNToNItemMapOptions &m) { m.Items()[1].Selected = false; },
        [](TNToNItemMapOptions &m) { m.Items().removeLast(); },
        [](TNToNItemMapOptions &m) { DestColumns(m).FieldsMaps().SetValue(QStringLiteral("A"), QStringLiteral("0;id;;;0")); },
        [](TNToNItemMapOptions &m) { DestColumns(m).FieldsMaps().SetValue(QStringLiteral("F"), QString()); },
    };
    for (std::size_t i = 0; i < std::size(changes); ++i) {
        auto changed = Loaded(saved);
        changes[i](*changed);
        EXPECT_FALSE(changed->Equals(*map)) << "change " << i;
    }
}

TEST_F(ItemMapKeysTest, OlderFieldMapsUseHashesAndQuotesAreHonoured)
{
    auto map = Loaded({"TableMaps=-1#A#X", "FieldsMaps=A=-1#id#ID##0|0#x###0"});
    EXPECT_EQ(DestColumns(*map).FieldsMaps().ToLines(), QStringList({"A=-1;id;ID;;0|0;x;;;0"}));
    // An empty text parses into no field maps rather than failing.
    EXPECT_EQ(TTableItemMapDestColumnOptions::ParseFieldsMaps(QString()).Count(), 0);
}

TEST_F(ItemMapKeysTest, MalformedPairsOrMapsFailTheLoadNamingTheKeyAndChangeNothing)
{
    struct TCase
    {
        QStringList lines;
        const char *message;
    };
    // Messages give the 1-based entry and, for field maps, also the element. "yes", "maybe" and
    // "flag" are rejected as booleans, while -1, 0, True and false are accepted. An entry with
    // only a selection and a source has no destination field.
    const TCase cases[] = {
        {{"TableMaps=-1;A;X|yes;B;Y"},
         "The value of the key \"TableMaps\" cannot be read: entry 2 \"yes;B;Y\": 'yes' is not a valid boolean value"},
        {{"TableMaps=-1;;X"}, "The value of the key \"TableMaps\" cannot be read: entry 1 \"-1;;X\" names no source item"},
        {{"TableMaps=-1;A;X", "FieldsMaps=A"},
         "The value of the key \"FieldsMaps\" cannot be read: \"A\" is no source item name with its field map"},
        {{"TableMaps=-1;A;X", "FieldsMaps=A=-1;id;ID;;0|maybe;x;;;0"},
         "The value of the key \"FieldsMaps\" cannot be read: the field map of \"A\": Field map entry 2, element 1: "
         "\"maybe;x;;;0\"\r\n'maybe' is not a valid boolean value"},
        {{"TableMaps=-1;A;X", "FieldsMaps=A=-1;id"},
         "The value of the key \"FieldsMaps\" cannot be read: the field map of \"A\": Field map entry 1 has no "
         "destination field: \"-1;id\""},
        {{"TableMaps=-1;A;X", "FieldsMaps=A=-1;id;ID;;flag"},
         "The value of the key \"FieldsMaps\" cannot be read: the field map of \"A\": Field map entry 1, element 5: "
         "\"-1;id;ID;;flag\"\r\n'flag' is not a valid boolean value"},
    };
    for (const TCase &c : cases) {
        // The map starts from OLD, and its saved keys must be the same after each failed load.
        auto map = Loaded({"TableMaps=-1;OLD;T", "FieldsMaps=OLD=-1;a;A;;0"});
        const QStringList before = Saved(*map);
        TMyIniFile file(Write(c.lines, QStringLiteral("bad.ula")));
        EXPECT_EQ(ErrorOf([&] { map->LoadFromFile(file, Load); }), c.message) << c.lines.join(' ').toStdString();
        EXPECT_EQ(Saved(*map), before) << c.lines.join(' ').toStdString();
    }
}

// Pairs a translator with a table destination whose structure knows A, B, C and E as strings and D
// as a date, so fields can be looked up without a database.
class FieldsMapStringTest : public ::testing::Test
{
protected:
    // A destination whose structure knows the fields (D a date field).
    void SetUp() override
    {
        Dest.TableStruct().Table = QStringLiteral("T");
        for (const char *name : {"A", "B", "C", "E"})
            Dest.TableStruct().DataTypes.insert(QString::fromLatin1(name), ftString);
        Dest.TableStruct().DataTypes.insert(QStringLiteral("D"), ftDate);
    }

    QList<TDestItemInfo> Fields() const
    {
        QList<TDestItemInfo> fields;
        for (int i = 0; i < Dest.FieldCount(); ++i)
            fields << Dest.FieldInfo(i);
        return fields;
    }

    TFieldsMapStringTranslator Translator;
    TTableDestOptions Dest;
};

TEST_F(FieldsMapStringTest, EachSelectedColumnTakesTheFieldAtItsPlaceInTheSelection)
{
    Dest.AddFieldWithoutDateCheck({QStringLiteral("C"), QString(), QString(), true});
    Dest.AddFieldWithoutDateCheck({QStringLiteral("D"), QStringLiteral("yyyymmdd"), QString(), false});
    // The user chose column 2 first, then column 0.
    EXPECT_EQ(Translator.ToText({"c0", "c1", "c2"}, {"2", "0"}, Dest), "-1;c0;D;yyyymmdd;0|0;c1;;;0|-1;c2;C;;-1");
    // A selected column without a field at its place is written unselected.
    EXPECT_EQ(Translator.ToText({"c0", "c1"}, {"0", "1"}, Dest), "-1;c0;C;;-1|-1;c1;D;yyyymmdd;0");
    EXPECT_EQ(Translator.ToText({"c0", "c1", "c2"}, {"0", "1", "2"}, Dest), "-1;c0;C;;-1|-1;c1;D;yyyymmdd;0|0;c2;;;0");
    // No columns give an empty string.
    EXPECT_EQ(Translator.ToText({}, {}, Dest), "");
}

TEST_F(FieldsMapStringTest, TextSelectsColumnsAndFieldsWithFormatsForDateFieldsOnly)
{
    struct TCase
    {
        const char *text;
        int columnCount;
        QStringList selection;
        QList<TDestItemInfo> fields;
    };
    // A columnCount of -1 reads every entry, 2 drops the third, and 3 with a single entry reads
    // just that one. Formats are kept only for D, the date field, so B's "yyyy" vanishes; the
    // fifth element is the flag. A selected entry may name no field at all.
    const TCase cases[] = {
        // "0" leaves the column out whatever the rest says.
        {"0;a;A;fmt;-1|-1;b;B;yyyy;-1|-1;d;D;dd.mm.yyyy", -1, {"1", "2"}, {{"B", "", "", true}, {"D", "dd.mm.yyyy", "", false}}},
        {"-1;a;A|-1;b;B|-1;c;C", 2, {"0", "1"}, {{"A", "", "", false}, {"B", "", "", false}}},
        {"-1;a;A", 3, {"0"}, {{"A", "", "", false}}},
        {"True;a;;;0|0;b", -1, {"0"}, {{"", "", "", false}}},
        {"", 3, {}, {}},
    };
    for (const TCase &c : cases) {
        QStringList selection{"9"};
        // The selection starts as "9" and an OLD field is added on each pass, so each case shows
        // both being replaced, not appended to.
        Dest.AddFieldWithoutDateCheck({QStringLiteral("OLD"), QString(), QString(), false});
        Translator.FromText(QString::fromLatin1(c.text), c.columnCount, selection, Dest);
        EXPECT_EQ(selection, c.selection) << c.text;
        EXPECT_EQ(Fields(), c.fields) << c.text;
    }
}

TEST_F(FieldsMapStringTest, AFieldTheTargetLacksChangesNothing)
{
    Dest.AddFieldWithoutDateCheck({QStringLiteral("A"), QString(), QString(), false});
    QStringList selection{"0"};
    // GONE is not in the structure, so the call fails; neither the selection nor the fields
    // change, even though B, which comes before it, is known.
    EXPECT_EQ(ErrorOf([&] { Translator.FromText("-1;a;B|-1;b;GONE", -1, selection, Dest); }),
              "Item not found: the destination table \"T\" has no field \"GONE\".");
    EXPECT_EQ(selection, QStringList({"0"}));
    EXPECT_EQ(Dest.DestFieldNames(), QStringList({"A"}));
}

TEST_F(FieldsMapStringTest, MappingByNameThenNormalizedNameThenPosition)
{
    struct TCase
    {
        QStringList columns, fields;
        const char *text;
    };
    // Columns match fields by exact name first, then by a normalized form, as the first case
    // shows: spaces trimmed, case ignored, and ".", ":" and "\" read as "_". When no column
    // matches by name, columns take fields by position; when one does, the unmatched columns stay
    // unselected. Every mapped entry gets the format "auto detect".
    const TCase cases[] = {
        {{" Id ", "ord.date", "x:y\\z"}, {"ID", "ORD_DATE", "x_y_z"},
         "-1; Id ;ID;auto detect;0|-1;ord.date;ORD_DATE;auto detect;0|-1;x:y\\z;x_y_z;auto detect;0"},
        {{"a", "b"}, {"p", "a"}, "-1;a;a;auto detect;0|0;b;;;0"},
        {{"x", "b"}, {"p", "q"}, "-1;x;p;auto detect;0|-1;b;q;auto detect;0"},
        {{"a", "b", "c"}, {"p", "a"}, "-1;a;a;auto detect;0|0;b;;;0|0;c;;;0"},
        {{"a"}, {}, "0;a;;;0"},
    };
    for (const TCase &c : cases)
        EXPECT_EQ(Translator.AutoMapText(c.columns, c.fields), c.text) << c.text;
}

} // namespace
