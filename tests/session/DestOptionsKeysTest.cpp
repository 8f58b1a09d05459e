// The keys of the destination option groups, without a database: what each
// group writes and in which order, what it reads back (older keys and
// separators included), how malformed values fail without changing
// anything, and which differences Equals sees.
#include "app/AppException.h"
#include "app/MyIniFile.h"
#include "support/QStringPrinter.h"
#include "schema/DBTableStruct.h"
#include "session/DestBatchDBOptions.h"
#include "session/DestSchemaOptions.h"
#include "session/DestSetContainOptions.h"
#include "session/DestTableOptions.h"
#include "session/SchemaContainOptions.h"
#include "session/TableDestOptions.h"
#include "support/DestItemInfoPrinter.h"
#include "support/ErrorOf.h"

#include <QFile>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

namespace {

// Exercises the destination option groups through real INI files in a temporary folder. Each test
// builds a group and either writes it with SaveToFile into the "Load" section or reads
// hand-written lines with LoadFromFile, then compares the keys, getters or Equals results. The
// fixture's Write, Saved and LoadFrom helpers are the only way to disk, so every file lives in
// m_dir and goes away with it. Fill gives a fully populated table destination that several tests
// use as a known starting state.
const QString Load = QStringLiteral("Load");

class DestOptionsKeysTest : public ::testing::Test
{
protected:
    // Every helper builds its paths inside m_dir, so a folder that could not be created stops the
    // test before any file is touched.
    void SetUp() override { ASSERT_TRUE(m_dir.isValid()); }

    QString Path(const QString &name) const { return m_dir.filePath(name); }

    // A "Load" section of hand-written keys.
    QString Write(const QStringList &lines, const QString &name = QStringLiteral("session.uld"))
    {
        // The file is truncated and gets a single "[Load]" header, so a second call with the same
        // name replaces the earlier content instead of adding to it.
        QFile file(Path(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write((QStringLiteral("[Load]\r\n") + lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toUtf8());
        return file.fileName();
    }

    // The "name=value" lines the group writes into a new file.
    template <class TGroup>
    QStringList Saved(TGroup &group)
    {
        const QString name = Path(QStringLiteral("saved.uld"));
        // Removing the file first keeps keys from an earlier call out of the section; without it,
        // a key the group no longer writes would still be read back.
        QFile::remove(name);
        TMyIniFile file(name);
        group.SaveToFile(file, Load);
        // The tests compare this list in order, so the order of the lines is the order in which
        // the group wrote its keys.
        return file.ReadSectionValues(Load);
    }

    template <class TGroup>
    void LoadFrom(TGroup &group, const QStringList &lines)
    {
        // The hand-written file is opened and read in place, and the file object goes away when
        // this returns.
        TMyIniFile file(Write(lines));
        group.LoadFromFile(file, Load);
    }

    // Collects FieldInfo for each index below FieldCount, so whole mappings (name, format, NULLIF
    // text and flag) can be compared in one EXPECT_EQ.
    static QList<TDestItemInfo> Fields(const TDestOptions &dest)
    {
        QList<TDestItemInfo> fields;
        for (int i = 0; i < dest.FieldCount(); ++i)
            fields << dest.FieldInfo(i);
        return fields;
    }

    // Sets every key the table destination writes and adds two fields without a date check, so
    // each saved key is non-empty and a change to any one of them shows.
    static void Fill(TTableDestOptions &dest)
    {
        dest.SetSchema(QStringLiteral("SALES"));
        dest.SetTable(QStringLiteral("ORDERS"));
        dest.SetLoadType(QStringLiteral("Update"));
        dest.SetUpdateKey(QStringLiteral("ID"));
        dest.SetSaveToSqlFile(QStringLiteral("/tmp/orders.sql"));
        dest.SetSqlToSqlEncoding(QStringLiteral("UTF-8"));
        // The first field has no format and the NULLIF text "NULL", the second a format and no
        // NULLIF; saved, they become "ID;;;NULL" and "ORDERED;;yyyy-mm-dd;", with the type slot
        // left empty.
        dest.AddFieldWithoutDateCheck({QStringLiteral("ID"), QString(), QStringLiteral("NULL"), false});
        dest.AddFieldWithoutDateCheck({QStringLiteral("ORDERED"), QStringLiteral("yyyy-mm-dd"), QString(), false});
    }

    QTemporaryDir m_dir;
};

TEST_F(DestOptionsKeysTest, TableDestinationWritesItsKeysInOrder)
{
    TTableDestOptions dest;
    Fill(dest);
    // Fixes the key order. It also shows "Update" stored as the number 2 and the fields joined
    // with "|", each as name;type;format;NULLIF.
    EXPECT_EQ(Saved(dest), QStringList({"DestSchema=SALES", "DestTable=ORDERS", "LoadType=2", "UpdateKey=ID",
                                        "SaveToSqlFile=/tmp/orders.sql", "SqlToSqlEncoding=UTF-8",
                                        "DestFields=ID;;;NULL|ORDERED;;yyyy-mm-dd;"}));
}

TEST_F(DestOptionsKeysTest, LoadTypeIsWrittenAsItsNumberAndTheKeyOnlyWhereItIsUsed)
{
    struct TCase
    {
        const char *loadType;
        const char *loadTypeLine; // empty: no "LoadType" key
        // Whether "UpdateKey" is written; only Update and Upsert write it.
        bool writesKey;
        // The load type the group reports after saving; an empty one then reads as "Replace".
        const char *afterSave;
    };
    // Append to Upsert are written as 0 to 3, and an empty type as 1, like Replace. "Struct Only"
    // writes no LoadType key at all. The update key "K1,K2" appears only for 2 and 3.
    const TCase cases[] = {
        {"Append", "LoadType=0", false, "Append"},   {"Replace", "LoadType=1", false, "Replace"},
        {"Update", "LoadType=2", true, "Update"},    {"Upsert", "LoadType=3", true, "Upsert"},
        {"", "LoadType=1", false, "Replace"},        {"Struct Only", "", false, "Struct Only"},
    };
    for (const TCase &c : cases) {
        TDestTableOptions table;
        table.SetTable(QStringLiteral("T"));
        table.SetLoadType(QString::fromLatin1(c.loadType));
        table.SetUpdateKey(QStringLiteral("K1,K2"));
        const QStringList lines = Saved(table);
        const QString loadTypeLine = QString::fromLatin1(c.loadTypeLine);
        QStringList expected{"DestTable=T"};
        if (!loadTypeLine.isEmpty())
            expected << loadTypeLine;
        if (c.writesKey)
            expected << "UpdateKey=K1,K2";
        // These two keys are written even when empty, and always after the load type and key.
        expected << "SaveToSqlFile=" << "SqlToSqlEncoding=";
        EXPECT_EQ(lines, expected) << c.loadType;
        EXPECT_EQ(table.LoadType(), c.afterSave) << c.loadType;
    }
}

TEST_F(DestOptionsKeysTest, UpdateSessionReloadsItsLoadTypeAndKey)
{
    TTableDestOptions saved;
    saved.SetTable(QStringLiteral("ORDERS"));
    saved.SetLoadType(QStringLiteral("Update"));
    saved.SetUpdateKey(QStringLiteral("ID"));
    const QString name = Path(QStringLiteral("update.uld"));
    {
        // Scoped so this file object is gone before the second one opens the same path to read it.
        TMyIniFile file(name);
        saved.SaveToFile(file, Load);
    }
    TTableDestOptions loaded;
    TMyIniFile file(name);
    loaded.LoadFromFile(file, Load);
    EXPECT_EQ(loaded.LoadType(), "Update");
    EXPECT_EQ(loaded.UpdateKey(), "ID");
    EXPECT_TRUE(loaded.Equals(saved));
}

TEST_F(DestOptionsKeysTest, LoadTypeNumbersReadBackAndOthersLeaveItAsItWas)
{
    struct TCase
    {
        const char *value;
        const char *expected;
    };
    // Only 0 to 3 name a load type. Here 4, -1 and an empty value leave the earlier "Upsert" in
    // place, and so does a file without the key.
    const TCase cases[] = {{"0", "Append"}, {"1", "Replace"}, {"2", "Update"}, {"3", "Upsert"},
                           {"4", "Upsert"}, {"-1", "Upsert"}, {"", "Upsert"}};
    for (const TCase &c : cases) {
        TDestTableOptions table;
        table.SetLoadType(QStringLiteral("Upsert"));
        LoadFrom(table, {QStringLiteral("LoadType=") + QString::fromLatin1(c.value)});
        EXPECT_EQ(table.LoadType(), c.expected) << c.value;
    }
    TDestTableOptions missing;
    missing.SetLoadType(QStringLiteral("Append"));
    LoadFrom(missing, {QStringLiteral("DestTable=T")});
    EXPECT_EQ(missing.LoadType(), "Append");
}

TEST_F(DestOptionsKeysTest, NewKeysWinOverOlderKeysEvenWhenEmpty)
{
    struct TCase
    {
        QStringList lines;
        const char *schema, *table;
    };
    // The older Schema and Table keys are used only when the new ones are absent, and a present
    // DestSchema or DestTable wins even when empty. A file with neither key clears both to empty
    // instead of keeping "BEFORE".
    const TCase cases[] = {
        {{"Schema=OLD_S", "Table=OLD_T"}, "OLD_S", "OLD_T"},
        {{"DestSchema=NEW_S", "Schema=OLD_S", "DestTable=NEW_T", "Table=OLD_T"}, "NEW_S", "NEW_T"},
        {{"DestSchema=", "Schema=OLD_S", "DestTable=", "Table=OLD_T"}, "", ""},
        {{}, "", ""},
    };
    for (const TCase &c : cases) {
        TTableDestOptions dest;
        dest.SetSchema(QStringLiteral("BEFORE"));
        dest.SetTable(QStringLiteral("BEFORE"));
        LoadFrom(dest, c.lines);
        EXPECT_EQ(dest.Schema(), c.schema) << c.lines.join(' ').toStdString();
        // Checked through TableOptions() as well, so the loaded schema has to reach the nested
        // table options too.
        EXPECT_EQ(dest.TableOptions().Schema(), c.schema) << c.lines.join(' ').toStdString();
        EXPECT_EQ(dest.Table(), c.table) << c.lines.join(' ').toStdString();
    }
}

TEST_F(DestOptionsKeysTest, FieldMappingsOfEverySeparatorAndLength)
{
    struct TCase
    {
        const char *line;
        QList<TDestItemInfo> fields;
    };
    // With four elements, the entry is name;type;format;NULLIF, and the type is not kept in the
    // mapping.
    const TCase cases[] = {
        {"DestFields=ID;NUMBER;;NULL|D;DATE;yyyy-mm-dd;|N;VARCHAR;;",
         {{"ID", "", "NULL", false}, {"D", "yyyy-mm-dd", "", false}, {"N", "", "", false}}},
        // Three elements: the third is the NULLIF text.
        {"DestFields=ID;NUMBER;none|N;VARCHAR;", {{"ID", "", "none", false}, {"N", "", "", false}}},
        // Older files: "#", "," or "*" inside an entry, "|" between them.
        {"Fields=A#int#dd.mm.yyyy#-|B#text##x", {{"A", "dd.mm.yyyy", "-", false}, {"B", "", "x", false}}},
        {"Fields=A,int,fmt,nil|B,text,,", {{"A", "fmt", "nil", false}, {"B", "", "", false}}},
        {"Fields=A*int*fmt*nil", {{"A", "fmt", "nil", false}}},
        // More than four elements: the rest is not read.
        {"DestFields=A;int;fmt;nil;extra", {{"A", "fmt", "nil", false}}},
        // A format without a date check is kept whatever the field.
        {"DestFields=TEXT;varchar;upper;", {{"TEXT", "upper", "", false}}},
    };
    for (const TCase &c : cases) {
        TTableDestOptions dest;
        LoadFrom(dest, {QString::fromLatin1(c.line)});
        EXPECT_EQ(Fields(dest), c.fields) << c.line;
    }
}

TEST_F(DestOptionsKeysTest, EmptyFieldMappingKeepsTheFieldsAndOlderKeyOnlyStandsInForAMissingOne)
{
    TTableDestOptions kept;
    kept.AddFieldWithoutDateCheck({QStringLiteral("KEEP"), QString(), QString(), false});
    // An empty DestFields keeps the existing KEEP field, and the older Fields key is not read in
    // its place even though it holds a valid entry.
    LoadFrom(kept, {QStringLiteral("DestFields="), QStringLiteral("Fields=OLD;int;;")});
    EXPECT_EQ(kept.DestFieldNames(), QStringList({"KEEP"}));

    TTableDestOptions fresh;
    // With neither key in the file, a new destination gets no fields.
    LoadFrom(fresh, {QStringLiteral("DestTable=T")});
    EXPECT_EQ(fresh.FieldCount(), 0);
}

TEST_F(DestOptionsKeysTest, MalformedValuesFailTheLoadNamingTheKeyAndChangeNothing)
{
    struct TCase
    {
        QStringList lines;
        const char *message;
    };
    // Each message names the key and the 1-based entry. "A#int" fails with only two elements, and
    // the empty entry after a trailing "|" fails too. A non-numeric LoadType fails even though
    // DestTable=NEW comes before it.
    const TCase cases[] = {
        {{"DestTable=NEW", "DestFields=ID;int;;|BROKEN"},
         "TTableDestOptions.LoadFromFile, Parse Fields Error.\r\nKey \"DestFields\", entry 2: \"BROKEN\""},
        {{"DestTable=NEW", "Fields=A#int"}, "TTableDestOptions.LoadFromFile, Parse Fields Error.\r\nKey \"Fields\", entry 1: \"A#int\""},
        {{"DestTable=NEW", "DestFields=ID;int;;|"}, "TTableDestOptions.LoadFromFile, Parse Fields Error.\r\nKey \"DestFields\", entry 2: \"\""},
        {{"DestTable=NEW", "LoadType=append", "DestFields=ID;int;;"}, "The value of the key \"LoadType\" is not an integer: \"append\""},
    };
    for (const TCase &c : cases) {
        TTableDestOptions dest;
        Fill(dest);
        // The snapshot covers every written key, so DestTable=NEW, read before the bad value, must
        // not have taken effect either.
        const QStringList before = Saved(dest);
        EXPECT_EQ(ErrorOf([&] { LoadFrom(dest, c.lines); }), c.message) << c.lines.join(' ').toStdString();
        EXPECT_EQ(Saved(dest), before) << c.lines.join(' ').toStdString();
    }
}

TEST_F(DestOptionsKeysTest, RoundTripAndWhatEqualsSees)
{
    TTableDestOptions saved;
    Fill(saved);
    const QString name = Path(QStringLiteral("round.uld"));
    {
        TMyIniFile file(name);
        saved.SaveToFile(file, Load);
    }
    // Each call builds a fresh destination from the same file, so every change below starts from
    // an untouched loaded copy.
    const auto loaded = [&] {
        auto dest = std::make_unique<TTableDestOptions>();
        TMyIniFile file(name);
        dest->LoadFromFile(file, Load);
        return dest;
    };
    EXPECT_TRUE(loaded()->Equals(saved));
    // The field mappings are also compared element by element, not only through Equals.
    EXPECT_EQ(Fields(*loaded()), Fields(saved));

    // Each change touches exactly one value. The lowercase table name "orders" and a cleared
    // SaveToSqlFile must count as differences too.
    const std::function<void(TTableDestOptions &)> changes[] = {
        [](TTableDestOptions &d) { d.SetSchema(QStringLiteral("OTHER")); },
        [](TTableDestOptions &d) { d.SetTable(QStringLiteral("orders")); },
        [](TTableDestOptions &d) { d.SetLoadType(QStringLiteral("Upsert")); },
        [](TTableDestOptions &d) { d.SetUpdateKey(QStringLiteral("CODE")); },
        [](TTableDestOptions &d) { d.SetSaveToSqlFile(QString()); },
        [](TTableDestOptions &d) { d.SetSqlToSqlEncoding(QStringLiteral("UTF-16")); },
        [](TTableDestOptions &d) { d.AddFieldWithoutDateCheck({QStringLiteral("X"), QString(), QString(), false}); },
        [](TTableDestOptions &d) {
            // Same names and format as Fill, but NULLIF "-" instead of "NULL", so Equals has to
            // compare the NULLIF text of each field.
            d.ClearFields();
            d.AddFieldWithoutDateCheck({QStringLiteral("ID"), QString(), QStringLiteral("-"), false});
            d.AddFieldWithoutDateCheck({QStringLiteral("ORDERED"), QStringLiteral("yyyy-mm-dd"), QString(), false});
        },
    };
    for (std::size_t i = 0; i < std::size(changes); ++i) {
        auto changed = loaded();
        changes[i](*changed);
        EXPECT_FALSE(changed->Equals(saved)) << "change " << i;
    }
    // A schema destination does not equal a table destination, even a default one.
    TDestSchemaOptions schemaOnly;
    EXPECT_FALSE(saved.Equals(schemaOnly));
}

TEST_F(DestOptionsKeysTest, AnUnusedKeyIsNotComparedAndNotKeptInTheFile)
{
    TTableDestOptions saved;
    saved.SetTable(QStringLiteral("T"));
    saved.SetLoadType(QStringLiteral("Upsert"));
    saved.SetUpdateKey(QStringLiteral("ID"));
    const QString name = Path(QStringLiteral("key.uld"));
    TMyIniFile file(name);
    saved.SaveToFile(file, Load);
    // Saving again into the same file object as Append must take away the UpdateKey written for
    // Upsert, since Append does not write the key.
    saved.SetLoadType(QStringLiteral("Append"));
    saved.SaveToFile(file, Load);
    EXPECT_FALSE(file.ValueExists(Load, QStringLiteral("UpdateKey")));

    TTableDestOptions loaded;
    loaded.LoadFromFile(file, Load);
    // The reloaded key is empty while saved still holds "ID". Equals is still true, so the key is
    // not compared under Append.
    EXPECT_EQ(loaded.UpdateKey(), "");
    EXPECT_TRUE(loaded.Equals(saved));
    // A never-chosen load type is the "Replace" it is saved as.
    TTableDestOptions unchosen;
    TTableDestOptions replace;
    replace.SetLoadType(QStringLiteral("Replace"));
    EXPECT_TRUE(unchosen.Equals(replace));
}

TEST_F(DestOptionsKeysTest, FlagsAndFormatsOfFieldsByPosition)
{
    TTableDestOptions dest;
    dest.AddFieldWithoutDateCheck({QStringLiteral("A"), QStringLiteral("fmt"), QStringLiteral("nil"), true});
    // A field with an empty name keeps neither its format, its NULLIF text nor its flag, as the
    // FieldInfo list shows.
    dest.AddFieldWithoutDateCheck({QString(), QStringLiteral("lost"), QStringLiteral("lost"), true});
    dest.AddFieldWithoutDateCheck({QStringLiteral("B"), QString(), QString(), false});
    EXPECT_EQ(Fields(dest), (QList<TDestItemInfo>{{"A", "fmt", "nil", true}, {"", "", "", false}, {"B", "", "", false}}));
    EXPECT_EQ(dest.FlaggedFields(), QStringList({"A"}));
    // An index past the end yields a default TDestItemInfo rather than failing.
    EXPECT_EQ(dest.FieldInfo(7), TDestItemInfo());

    // The flag is not part of "DestFields".
    const QString name = Path(QStringLiteral("flags.uld"));
    TMyIniFile file(name);
    dest.SaveToFile(file, Load);
    TTableDestOptions loaded;
    loaded.LoadFromFile(file, Load);
    // The reloaded destination has no flagged fields, yet Equals holds, so the flag is not
    // compared.
    EXPECT_TRUE(loaded.FlaggedFields().isEmpty());
    EXPECT_TRUE(loaded.Equals(dest));

    // ClearFields empties the date formats, NULLIF texts and flags together with the names.
    dest.ClearFields();
    EXPECT_EQ(dest.FieldCount(), 0);
    EXPECT_TRUE(dest.DateFormats().IsEmpty());
    EXPECT_TRUE(dest.NullIfs().IsEmpty());
    EXPECT_TRUE(dest.FlaggedFields().isEmpty());
}

TEST_F(DestOptionsKeysTest, DateCheckNeedsAFieldTheStructureKnows)
{
    TTableDestOptions dest;
    dest.SetTable(QStringLiteral("T"));
    // Gives the table name used in the not-found message.
    dest.TableStruct().Table = QStringLiteral("T");
    // The structure knows no fields yet, so a date format on a named field fails and nothing is
    // added.
    EXPECT_EQ(ErrorOf([&] { dest.AddField({QStringLiteral("NOPE"), QStringLiteral("yyyy"), QString(), false}); }),
              "Item not found: the destination table \"T\" has no field \"NOPE\".");
    EXPECT_EQ(dest.FieldCount(), 0);
    // Replacing checks every field before it changes any.
    dest.AddFieldWithoutDateCheck({QStringLiteral("OLD"), QString(), QString(), false});
    // KNOWN now exists, so the replacement fails only on its second entry, and the earlier OLD
    // field must still stand.
    dest.TableStruct().DataTypes.insert(QStringLiteral("KNOWN"), ftString);
    EXPECT_EQ(ErrorOf([&] {
                  dest.ReplaceFields({{QStringLiteral("KNOWN"), QString(), QString(), false},
                                      {QStringLiteral("NOPE"), QString(), QString(), false}});
              }),
              "Item not found: the destination table \"T\" has no field \"NOPE\".");
    EXPECT_EQ(dest.DestFieldNames(), QStringList({"OLD"}));
    // An empty name (an unmapped position) needs no lookup.
    dest.AddField({QString(), QStringLiteral("yyyy"), QString(), false});
    EXPECT_EQ(dest.DestFieldNames(), QStringList({"OLD", ""}));
}

TEST_F(DestOptionsKeysTest, SchemaContainerWritesSchemaThenTextLoadType)
{
    TSchemaContainOptions contain;
    contain.SetSchema(QStringLiteral("TARGET"));
    contain.SetLoadType(QStringLiteral("Struct Only"));
    // This container writes LoadType as text, not as a number.
    EXPECT_EQ(Saved(contain), QStringList({"DestSchema=TARGET", "LoadType=Struct Only"}));

    struct TCase
    {
        const char *value;
        const char *expected;
    };
    // The text form counts differently from the one-item number form.
    const TCase cases[] = {{"0", "Replace"}, {"1", "Append"}, {"Struct Only", "Struct Only"},
                           {"Append", "Append"}, {"2", "2"}, {"", "Keep"}};
    for (const TCase &c : cases) {
        TSchemaContainOptions loaded;
        loaded.SetLoadType(QStringLiteral("Keep"));
        LoadFrom(loaded, {QStringLiteral("DestSchema=S"), QStringLiteral("LoadType=") + QString::fromLatin1(c.value)});
        EXPECT_EQ(loaded.LoadType(), c.expected) << c.value;
        // The schema is read in every case, whatever happens to the load type.
        EXPECT_EQ(loaded.Schema(), "S");
    }

    TSchemaContainOptions same;
    same.SetSchema(QStringLiteral("TARGET"));
    same.SetLoadType(QStringLiteral("Struct Only"));
    EXPECT_TRUE(same.Equals(contain));
    same.SetLoadType(QStringLiteral("Append"));
    EXPECT_FALSE(same.Equals(contain));
    same.SetLoadType(QStringLiteral("Struct Only"));
    // Equals compares the schema case-sensitively: "target" differs from "TARGET".
    same.SetSchema(QStringLiteral("target"));
    EXPECT_FALSE(same.Equals(contain));
}

TEST_F(DestOptionsKeysTest, ItemNamesLoseTheirFolderSeparators)
{
    TSchemaContainOptions contain;
    // Both "/" and "\" become "_", one for one, so "//" gives two underscores.
    const QStringList names[] = {{"a/b", "a_b"}, {"a\\b/c", "a_b_c"}, {"plain", "plain"}, {"//", "__"}};
    for (const QStringList &pair : names)
        EXPECT_EQ(contain.SanitizeItemName(pair.at(0)), pair.at(1));
    contain.SetSchema(QStringLiteral("S"));
    EXPECT_EQ(contain.ContainerName(), "S");
    // Nothing has been read from a database: every name is new.
    EXPECT_TRUE(contain.IsNewItem(QStringLiteral("ANY")));
}

} // namespace
