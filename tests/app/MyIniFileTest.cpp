/*
 * Tests TMyIniFile, which reads ini files by the private-profile rules and rewrites them in place.
 * Each call works on the file on disk, so separate objects on one file see each other's writes.
 * BeginUpdate holds writes in memory until EndUpdate or CancelUpdate. Writing keeps comments,
 * blank lines, line ends, encoding and byte-order mark. Text that would break the line structure
 * or cannot be encoded is refused with an AppException, and so is any file that is not valid text;
 * in both cases the file stays byte for byte as it was.
 */
#include "app/AppException.h"
#include "app/MyIniFile.h"
#include "ScopedFileSizeLimit.h"

#include <QFile>
#include <QFileInfo>
#include <QDir>
#include <QStringConverter>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class MyIniFileTest : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(m_dir.isValid()); }

    QString PathOf(const QString &name) const { return m_dir.filePath(name); }

    // Writes the bytes into the temporary folder and returns the full path. A failed open is
    // recorded as a test failure, but the path is still returned.
    QString Fixture(const QByteArray &bytes, const QString &name = QStringLiteral("fixture.ini"))
    {
        QFile file(PathOf(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return file.fileName();
    }

    // The "<missing>" marker keeps a missing file from comparing equal to an empty one.
    static QByteArray BytesOf(const QString &fileName)
    {
        QFile file(fileName);
        if (!file.open(QIODevice::ReadOnly))
            return "<missing>";
        return file.readAll();
    }

    QTemporaryDir m_dir;
};

// Each line shows one reading rule of the private-profile calls.
const QByteArray RulesFixture = "; a comment before any section\r\n"
                                "Orphan=not in a section\r\n"
                                "[Load]\r\n"
                                "Plain=abc\r\n"
                                "  Spaced  =   padded value   \r\n"
                                "Double=\"quoted value\"\r\n"
                                "Single='single'\r\n"
                                "Padded=  \" keeps inner blanks \"  \r\n"
                                "Mismatch=\"abc'\r\n"
                                "Inner=say \"hi\"\r\n"
                                "OnlyQuote=\"\r\n"
                                "Empty=\r\n"
                                "Equals=a=b\r\n"
                                "Dup=first\r\n"
                                "Dup=second\r\n"
                                "a line without an equals sign\r\n"
                                ";Hidden=commented out\r\n"
                                "  ; Indented=comment too\r\n"
                                "\r\n"
                                "[ Other ]\r\n"
                                "Tab=\ttabbed\t\r\n";

struct ReadCase
{
    const char *section;
    const char *key;
    const char *expected;
};

TEST_F(MyIniFileTest, ReadsValuesByThePrivateProfileRules)
{
    const TMyIniFile ini(Fixture(RulesFixture));
    // Sections and keys match ignoring case and surrounding blanks. A value is trimmed, then one
    // matching pair of double or single quotes is removed, keeping any blanks inside; a mismatched
    // pair or a lone quote is kept. Everything after the first equals sign is the value, and the
    // first of two equal keys wins. Comment lines, lines before any section and lines without an
    // equals sign yield nothing.
    const ReadCase cases[] = {
        {"load", "PLAIN", "abc"},
        {" Load ", "spaced", "padded value"},
        {"Load", "Double", "quoted value"},
        {"Load", "Single", "single"},
        {"Load", "Padded", " keeps inner blanks "},
        {"Load", "Mismatch", "\"abc'"},
        {"Load", "Inner", "say \"hi\""},
        {"Load", "OnlyQuote", "\""},
        {"Load", "Empty", ""},
        {"Load", "Equals", "a=b"},
        {"Load", "Dup", "first"},
        {"Load", "Missing", "<default>"},
        {"Load", ";Hidden", "<default>"},
        {"Load", "Hidden", "<default>"},
        {"Load", "Orphan", "<default>"},
        {"Other", "Tab", "tabbed"},
        {"Nowhere", "Plain", "<default>"},
    };
    for (const ReadCase &c : cases) {
        SCOPED_TRACE(std::string(c.section) + "/" + c.key);
        EXPECT_EQ(ini.ReadString(c.section, c.key, QStringLiteral("<default>")), QString::fromUtf8(c.expected));
    }
}

TEST_F(MyIniFileTest, ListsSectionsKeysAndValues)
{
    const TMyIniFile ini(Fixture(RulesFixture));
    // Section names come back trimmed and as written. Key names keep their spelling and file
    // order, and the duplicate key is listed once.
    EXPECT_EQ(ini.ReadSections(), QStringList({"Load", "Other"}));
    EXPECT_EQ(ini.ReadSection("LOAD"), QStringList({"Plain", "Spaced", "Double", "Single", "Padded", "Mismatch",
                                                    "Inner", "OnlyQuote", "Empty", "Equals", "Dup"}));
    EXPECT_EQ(ini.ReadSectionValues("Other"), QStringList({"Tab=tabbed"}));
    // Index 2 is the Double key; listed values are unquoted, just as ReadString returns them.
    EXPECT_EQ(ini.ReadSectionValues("Load").at(2), "Double=quoted value");
    EXPECT_TRUE(ini.SectionExists("other"));
    // Orphan is a key that comes before any section, not a section.
    EXPECT_FALSE(ini.SectionExists("Orphan"));
    // A key with an empty value still exists.
    EXPECT_TRUE(ini.ValueExists("load", "EMPTY"));
    EXPECT_FALSE(ini.ValueExists("Load", "Hidden"));
    EXPECT_TRUE(ini.ReadSection("Nowhere").isEmpty());
}

TEST_F(MyIniFileTest, MissingFileReadsDefaultsAndIsNotCreated)
{
    const QString fileName = PathOf("absent.ini");
    // A missing file behaves as an empty one, and reading never creates it.
    const TMyIniFile ini(fileName);
    EXPECT_EQ(ini.ReadString("Load", "Sql", "dflt"), "dflt");
    EXPECT_EQ(ini.ReadInteger("Load", "Rows", 7), 7);
    EXPECT_TRUE(ini.ReadBool("Load", "Flag", true));
    EXPECT_TRUE(ini.ReadSections().isEmpty());
    EXPECT_FALSE(ini.SectionExists("Load"));
    EXPECT_FALSE(QFileInfo::exists(fileName));
}

TEST_F(MyIniFileTest, LongValuesAreReturnedWhole)
{
    // The last character differs from the rest, so a value cut short anywhere would not compare
    // equal.
    for (const int length : {614401, 700000}) {
        SCOPED_TRACE(length);
        QString value(length, QLatin1Char('x'));
        value[length - 1] = QLatin1Char('!');
        const QString fileName = PathOf(QStringLiteral("long%1.ini").arg(length));
        TMyIniFile(fileName).WriteString("Load", "DestFields", value);
        EXPECT_EQ(TMyIniFile(fileName).ReadString("Load", "DestFields", QString()), value);
    }
}

TEST_F(MyIniFileTest, WritingOneKeyKeepsEverythingElse)
{
    // The spaced key line is rewritten as Key=Value, keeping the key's spelling from the file even
    // though the write used "SOURCETABLE". A new key goes after the last key of its section,
    // before the blank line. A new section is appended at the end of the file, and WriteBool
    // writes 1.
    const QString fileName = Fixture("; header comment\r\n"
                                     "[Load]\r\n"
                                     "SourceTable = ORDERS\r\n"
                                     "; note inside the section\r\n"
                                     "LoadType=0\r\n"
                                     "\r\n"
                                     "[SourceDB]\r\n"
                                     "Username=db2admin\r\n");
    TMyIniFile ini(fileName);
    ini.WriteString("load", "SOURCETABLE", "CUSTOMERS");
    ini.WriteInteger("Load", "ErrorsToAllow", 50);
    ini.WriteBool("TargetDB", "UseSSH", true);
    EXPECT_EQ(BytesOf(fileName), QByteArray("; header comment\r\n"
                                            "[Load]\r\n"
                                            "SourceTable=CUSTOMERS\r\n"
                                            "; note inside the section\r\n"
                                            "LoadType=0\r\n"
                                            "ErrorsToAllow=50\r\n"
                                            "\r\n"
                                            "[SourceDB]\r\n"
                                            "Username=db2admin\r\n"
                                            "[TargetDB]\r\n"
                                            "UseSSH=1\r\n"));
}

TEST_F(MyIniFileTest, BatchedWritesReachTheFileOnlyTogether)
{
    const QString name = Fixture("[Load]\r\nKeep=1\r\nA=old\r\n");
    TMyIniFile ini(name);
    // Between BeginUpdate and EndUpdate the file is unchanged, but reads on the same object
    // already see the pending writes.
    ini.BeginUpdate();
    ini.WriteString("Load", "A", "new");
    ini.WriteString("Load", "B", "added");
    EXPECT_EQ(BytesOf(name), "[Load]\r\nKeep=1\r\nA=old\r\n") << "nothing is written before EndUpdate";
    EXPECT_EQ(ini.ReadString("Load", "B", ""), "added") << "reads see the pending writes";
    ini.EndUpdate();
    EXPECT_EQ(BytesOf(name), "[Load]\r\nKeep=1\r\nA=new\r\nB=added\r\n");

    ini.BeginUpdate();
    ini.WriteString("Load", "A", "abandoned");
    // CancelUpdate drops the pending writes and ends batching.
    ini.CancelUpdate();
    EXPECT_EQ(ini.ReadString("Load", "A", ""), "new");
    EXPECT_EQ(BytesOf(name), "[Load]\r\nKeep=1\r\nA=new\r\nB=added\r\n");
    ini.WriteString("Load", "A", "direct");
    EXPECT_EQ(TMyIniFile(name).ReadString("Load", "A", ""), "direct") << "after a cancel, writes go straight to disk again";
}

TEST_F(MyIniFileTest, KeepsTheLineEndsOfTheFile)
{
    // A file with LF line ends keeps them. A newly created file uses CRLF.
    const QString fileName = Fixture("[Load]\nA=1\n");
    TMyIniFile(fileName).WriteString("Load", "B", "2");
    EXPECT_EQ(BytesOf(fileName), QByteArray("[Load]\nA=1\nB=2\n"));

    const QString created = PathOf("new.ini");
    TMyIniFile(created).WriteString("Load", "A", "1");
    EXPECT_EQ(BytesOf(created), QByteArray("[Load]\r\nA=1\r\n"));
}

TEST_F(MyIniFileTest, ValuesReadBackExactlyAsWritten)
{
    const QString fileName = PathOf("roundtrip.ini");
    // Reading trims blanks and strips one pair of quotes. Values with edge blanks, quotes or a tab
    // therefore read back whole only if the writer protects them. This test checks the value read
    // back, not the bytes on disk.
    const QString values[] = {"plain",  "  leading blanks", "trailing blanks  ", "\"My Table\"", "'x'", "\"",
                              "", "a \"b\" c", "\"\"", "Müller – ½ €", "\tTab"};
    TMyIniFile writer(fileName);
    for (const QString &value : values) {
        writer.WriteString("Load", "Value", value);
        // A fresh object reads the file, so the check goes through disk rather than the writer
        // object.
        EXPECT_EQ(TMyIniFile(fileName).ReadString("Load", "Value", "<default>"), value);
    }
}

TEST_F(MyIniFileTest, RefusesTextThatWouldBreakTheLineStructure)
{
    const QByteArray original = "[Load]\r\nA=1\r\n";
    const QString fileName = Fixture(original);
    TMyIniFile ini(fileName);
    // Each of these writes is refused: a line break in a value or section name, an equals sign in
    // a key, a blank key, and a key starting with the comment sign. The final check shows none of
    // them changed the file.
    EXPECT_THROW(ini.WriteString("Load", "Sql", "select 1\r\n[Injected]"), AppException);
    EXPECT_THROW(ini.WriteString("Load", "Sql", "line\nbreak"), AppException);
    EXPECT_THROW(ini.WriteString("Load", "a=b", "x"), AppException);
    EXPECT_THROW(ini.WriteString("Load", "  ", "x"), AppException);
    EXPECT_THROW(ini.WriteString("Load", ";key", "x"), AppException);
    EXPECT_THROW(ini.WriteString("Lo\nad", "key", "x"), AppException);
    EXPECT_EQ(BytesOf(fileName), original);
}

TEST_F(MyIniFileTest, ReadsIntegersAndBooleans)
{
    // Integers may be decimal, negative, 0x hex or $ hex. Trailing junk, an empty value and a
    // number beyond the int range give the default; 99999999999 is far above 2147483647.
    const QString fileName = Fixture("[N]\r\nDec=42\r\nNeg=-7\r\nHex=0x1F\r\nDollar=$ff\r\nJunk=12abc\r\nEmpty=\r\n"
                                     "Huge=99999999999\r\nOne=1\r\nZero=0\r\nMinus=-1\r\nTwo=2\r\nUpper=TRUE\r\n"
                                     "Lower=false\r\nYes=yes\r\n");
    const TMyIniFile ini(fileName);
    const std::pair<const char *, int> integers[] = {{"Dec", 42},  {"Neg", -7},   {"Hex", 31},   {"Dollar", 255},
                                                     {"Junk", -1}, {"Empty", -1}, {"Huge", -1},  {"Missing", -1}};
    for (const auto &[key, expected] : integers) {
        SCOPED_TRACE(key);
        EXPECT_EQ(ini.ReadInteger("N", key, -1), expected);
    }
    // The nonzero integers here read as true, and TRUE and false match ignoring case. Other words,
    // such as yes, give the default.
    const std::tuple<const char *, bool, bool> booleans[] = {
        // key, read with default false, read with default true
        {"One", true, true},    {"Zero", false, false}, {"Minus", true, true},  {"Two", true, true},
        {"Upper", true, true},  {"Lower", false, false}, {"Yes", false, true},  {"Missing", false, true},
    };
    for (const auto &[key, withFalse, withTrue] : booleans) {
        SCOPED_TRACE(key);
        EXPECT_EQ(ini.ReadBool("N", key, false), withFalse);
        EXPECT_EQ(ini.ReadBool("N", key, true), withTrue);
    }
}

TEST_F(MyIniFileTest, WritesBooleansAsOneAndZero)
{
    const QString fileName = PathOf("bool.ini");
    TMyIniFile ini(fileName);
    ini.WriteBool("Load", "ShowViews", true);
    ini.WriteBool("Load", "MapColumns", false);
    ini.WriteInteger("Load", "LoadRows", -12);
    // Booleans are written as 1 and 0, and new keys appear in the order they were written.
    EXPECT_EQ(BytesOf(fileName), QByteArray("[Load]\r\nShowViews=1\r\nMapColumns=0\r\nLoadRows=-12\r\n"));
}

TEST_F(MyIniFileTest, ErasesSectionsAndDeletesKeys)
{
    // B and b are the same key, so DeleteKey removes both lines. EraseSection removes the header,
    // its keys and the comment after them up to the next section. The comment above the erased
    // header stays with Load. Deleting from a missing section changes nothing, and a section with
    // no keys still exists.
    const QString fileName = Fixture("[Load]\r\nA=1\r\nB=2\r\nb=3\r\n; about SourceDB\r\n[SourceDB]\r\nU=x\r\n"
                                     "; trailing comment\r\n[Empty]\r\n[TargetDB]\r\nU=y\r\n");
    TMyIniFile ini(fileName);
    EXPECT_TRUE(ini.SectionExists("Empty"));
    ini.DeleteKey("LOAD", "b");
    EXPECT_FALSE(ini.ValueExists("Load", "B"));
    ini.EraseSection("sourcedb");
    ini.DeleteKey("Nowhere", "A");
    EXPECT_EQ(BytesOf(fileName),
              QByteArray("[Load]\r\nA=1\r\n; about SourceDB\r\n[Empty]\r\n[TargetDB]\r\nU=y\r\n"));
    EXPECT_EQ(ini.ReadSections(), QStringList({"Load", "Empty", "TargetDB"}));
}

TEST_F(MyIniFileTest, SeesChangesMadeByOthersBetweenCalls)
{
    const QString fileName = Fixture("[Load]\r\nA=1\r\n");
    TMyIniFile first(fileName);
    TMyIniFile second(fileName);
    // Nothing is cached between calls: the first object sees the second object's writes and adds
    // its own on top of them.
    EXPECT_EQ(first.ReadString("Load", "A", ""), "1");
    second.WriteString("Load", "A", "2");
    second.WriteString("Load", "B", "3");
    EXPECT_EQ(first.ReadString("Load", "A", ""), "2");
    first.WriteString("Load", "C", "4");
    EXPECT_EQ(BytesOf(fileName), QByteArray("[Load]\r\nA=2\r\nB=3\r\nC=4\r\n"));
}

struct EncodingCase
{
    const char *name;
    QStringConverter::Encoding encoding;
    bool byteOrderMark;
};

class MyIniFileEncodingTest : public MyIniFileTest, public ::testing::WithParamInterface<EncodingCase>
{
};

TEST_P(MyIniFileEncodingTest, ReadsByTheByteOrderMarkAndWritesTheSameEncoding)
{
    const EncodingCase &c = GetParam();
    // Encodes text the same way as the fixture file, adding a byte-order mark when the case asks
    // for one.
    const auto encode = [&](const QString &text) {
        QStringEncoder encoder(c.encoding, c.byteOrderMark ? QStringEncoder::Flag::WriteBom
                                                           : QStringEncoder::Flag::Default);
        return QByteArray(encoder.encode(text));
    };
    // The comment line with non-ASCII letters must survive the rewrite unchanged.
    const QString fileName = Fixture(encode("[Load]\r\nSourceTable=KUNDEN_ÄÖÜ\r\n; Größe\r\n"));
    TMyIniFile ini(fileName);
    EXPECT_EQ(ini.ReadString("Load", "SourceTable", ""), "KUNDEN_ÄÖÜ");
    ini.WriteString("Load", "DestTable", "Straße €");
    // The rewrite uses the file's own encoding and mark, and the new key goes after SourceTable,
    // before the comment.
    EXPECT_EQ(BytesOf(fileName),
              encode("[Load]\r\nSourceTable=KUNDEN_ÄÖÜ\r\nDestTable=Straße €\r\n; Größe\r\n"));
}

INSTANTIATE_TEST_SUITE_P(Encodings, MyIniFileEncodingTest,
                         ::testing::Values(EncodingCase{"Utf8", QStringConverter::Utf8, false},
                                           EncodingCase{"Utf8Bom", QStringConverter::Utf8, true},
                                           EncodingCase{"Utf16LE", QStringConverter::Utf16LE, true},
                                           EncodingCase{"Utf16BE", QStringConverter::Utf16BE, true}),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_F(MyIniFileTest, KeepsBytesOfAFileInALegacyCodePage)
{
    // "Café" in a Western European code page: not valid UTF-8.
    const QByteArray original = "[Load]\r\nSourceTable=Caf\xE9\r\n";
    const QString fileName = Fixture(original);
    TMyIniFile ini(fileName);
    // The byte that is not valid UTF-8 is read through a single-byte code page.
    EXPECT_EQ(ini.ReadString("Load", "SourceTable", ""), QStringLiteral("Café"));
    ini.WriteString("Load", "DestTable", "T");
    // Writing ASCII text keeps the original bytes of the other lines.
    EXPECT_EQ(BytesOf(fileName), original + "DestTable=T\r\n");
    // A character the code page cannot hold is refused, and the file stays as it was.
    EXPECT_THROW(ini.WriteString("Load", "DestTable", "€uro"), AppException);
    EXPECT_EQ(BytesOf(fileName), original + "DestTable=T\r\n");
}

// A file that is not exactly the text its byte-order mark announces is
// refused on every read and write and never rewritten.
TEST_F(MyIniFileTest, DamagedFilesWithAByteOrderMarkAreRefusedAndKept)
{
    const auto utf16 = [](QStringConverter::Encoding encoding, const QString &text) {
        QStringEncoder encoder(encoding, QStringEncoder::Flag::WriteBom);
        return QByteArray(encoder.encode(text));
    };
    // An unpaired surrogate cannot appear in valid UTF-16 text.
    const QString lone(QChar(0xD800));
    // The last case cuts one byte off a UTF-16 file, leaving an odd byte count.
    const QByteArray damaged[] = {
        QByteArray("\xEF\xBB\xBF[a]\r\nk=v\xFF\r\n"),
        QByteArray("\xEF\xBB\xBF[a]\nk=v\xC3"),
        QByteArray("\xEF\xBB\xBF[a]\nk=v\xED\xA0\x80\n"),
        utf16(QStringConverter::Utf16LE, "[a]\r\nk=v\r\n; comment " + lone + "\r\n"),
        utf16(QStringConverter::Utf16BE, "[a]\r\nk=" + lone + "\r\n"),
        utf16(QStringConverter::Utf16LE, "[a]\r\nk=v\r\n").chopped(1),
    };
    for (const QByteArray &bytes : damaged) {
        SCOPED_TRACE(bytes.toHex().toStdString());
        const QString fileName = Fixture(bytes);
        TMyIniFile ini(fileName);
        EXPECT_THROW(ini.ReadString("a", "k", "default"), AppException);
        try {
            ini.WriteString("a", "k2", "x");
            ADD_FAILURE() << "the write should have been refused";
        } catch (const AppException &e) {
            // The refusal names the file.
            EXPECT_TRUE(e.message().contains(fileName)) << e.message().toStdString();
        }
        // The damaged bytes are left exactly as they were.
        EXPECT_EQ(BytesOf(fileName), bytes);
    }
}

// Without a mark, UTF-8 with a damaged or cut-off character is refused as
// well; a file whose accented letters stand alone is a legacy code page.
TEST_F(MyIniFileTest, DamagedUtf8WithoutAMarkIsRefusedAndKept)
{
    // A file that holds valid multi-byte letters next to a bad byte is refused, not taken for a
    // code page. Both reading and writing raise.
    const QByteArray damaged[] = {
        QByteArray("[a]\nk=v\xC3"),
        QByteArray("[a]\nk=v\xE2\x82"),
        QByteArray("[a]\nk=Gr\xC3\xB6\xC3\x9F" "e\nj=\xFF\n"),
        QByteArray("[a]\nk=\xED\xA0\x80\xC3\xA9\n"),
    };
    for (const QByteArray &bytes : damaged) {
        SCOPED_TRACE(bytes.toHex().toStdString());
        const QString fileName = Fixture(bytes);
        TMyIniFile ini(fileName);
        EXPECT_THROW(ini.ReadString("a", "k", "default"), AppException);
        EXPECT_THROW(ini.WriteString("a", "n", "1"), AppException);
        EXPECT_EQ(BytesOf(fileName), bytes);
    }
}

// Names and values either read back exactly or are refused before the file
// changes.
TEST_F(MyIniFileTest, UnusualCharactersReadBackExactlyOrAreRefused)
{
    const QString fileName = PathOf("chars.ini");
    // A BOM character at the start or middle, a NUL at either end and a character outside the
    // basic plane must each read back exactly.
    const QString bom(QChar(0xFEFF));
    const QString nul(QChar(0));
    const QString kept[] = {bom + "lead", "mid" + bom, nul + "zero", "zero" + nul, QString::fromUtf8("\xF0\x9F\x94\x91")};
    for (const QString &text : kept) {
        SCOPED_TRACE(text.toUtf8().toHex().toStdString());
        // The same text serves as section, key and value at once.
        TMyIniFile(fileName).WriteString(text, text, text);
        EXPECT_EQ(TMyIniFile(fileName).ReadString(text, text, "<default>"), text);
    }
    const QByteArray before = BytesOf(fileName);
    // A lone low surrogate cannot be encoded, so each write is refused before the file changes.
    const QString lone(QChar(0xDC00));
    TMyIniFile ini(fileName);
    EXPECT_THROW(ini.WriteString("s", "k", "v" + lone), AppException);
    EXPECT_THROW(ini.WriteString("s", lone + "k", "v"), AppException);
    EXPECT_THROW(ini.WriteString(lone, "k", "v"), AppException);
    EXPECT_EQ(BytesOf(fileName), before);
}

// Session files hold stored passwords: a new ini file is the owner's only,
// and a rewrite keeps whatever mode the file has.
TEST_F(MyIniFileTest, NewFilesAreReadableByTheOwnerOnly)
{
    // The 0x0777 mask keeps the user, group and other flags and drops Qt's separate owner flags.
    const auto modeOf = [](const QString &fileName) { return QFileInfo(fileName).permissions() & 0x0777; };
    const QString created = PathOf("session.uld");
    TMyIniFile(created).WriteString("SourceDB", "Password", "8f0a");
    EXPECT_EQ(modeOf(created), QFileDevice::ReadUser | QFileDevice::WriteUser);
    // Rewriting the new file keeps it owner-only.
    TMyIniFile(created).WriteString("SourceDB", "User", "me");
    EXPECT_EQ(modeOf(created), QFileDevice::ReadUser | QFileDevice::WriteUser);

    const QString shared = Fixture("[a]\r\n", QStringLiteral("shared.ini"));
    const QFileDevice::Permissions groupReadable = QFileDevice::ReadUser | QFileDevice::WriteUser | QFileDevice::ReadGroup;
    // The owner flags are set as well; after masking, only user read, user write and group read
    // remain to compare.
    ASSERT_TRUE(QFile::setPermissions(shared, groupReadable | QFileDevice::ReadOwner | QFileDevice::WriteOwner));
    // The rewrite keeps the group read flag rather than narrowing the mode.
    TMyIniFile(shared).WriteString("a", "k", "v");
    EXPECT_EQ(modeOf(shared), groupReadable);
}

TEST_F(MyIniFileTest, AFailedWriteRaisesAndKeepsTheOldFile)
{
    const QByteArray original = "[Load]\r\nSourceTable=ORDERS\r\n";
    const QString fileName = Fixture(original);
    TMyIniFile ini(fileName);
    try {
        // The limit lives only inside the try block, so the checks after it run without it.
        const ScopedFileSizeLimit limit(64);
        // A value of 1000 characters cannot fit under the 64-byte limit, so this write fails.
        ini.WriteString("Load", "Sql", QString(1000, QLatin1Char('x')));
        FAIL() << "the write should have failed";
    } catch (const AppException &e) {
        EXPECT_TRUE(e.message().contains(fileName)) << e.message().toStdString();
    }
    // The old file is kept whole, and the failed value is not visible afterwards.
    EXPECT_EQ(BytesOf(fileName), original);
    EXPECT_EQ(ini.ReadString("Load", "Sql", "<none>"), "<none>");
}

TEST_F(MyIniFileTest, WritingIntoAMissingFolderRaises)
{
    TMyIniFile ini(PathOf("no/such/folder/session.uld"));
    // The missing folder is not created for the file.
    EXPECT_THROW(ini.WriteString("Load", "A", "1"), AppException);
}

TEST_F(MyIniFileTest, AnUnreadableFileRaises)
{
    // A folder where the file should be cannot be read as one.
    const QString fileName = PathOf("folder.ini");
    // A folder takes the ini file's name, so the path exists but cannot be read as a file.
    ASSERT_TRUE(QDir(m_dir.path()).mkdir("folder.ini"));
    const TMyIniFile ini(fileName);
    EXPECT_THROW(ini.ReadString("Load", "A", ""), AppException);
}

} // namespace
