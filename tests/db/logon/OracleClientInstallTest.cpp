// The Oracle client helpers: where tnsnames.ora is found and which aliases
// it defines, including files a user may have damaged.
#include "app/ScopedEnvVar.h"
#include "app/AppException.h"
#include "db/oracle/OracleClientInstall.h"
#include "db/oracle/TnsNamesReader.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

namespace {

// One tnsnames text, the name of its test instance, and the aliases TnsNamesAliases must return in
// file order.
struct TAliasCase
{
    const char *name;
    const char *text;
    QStringList aliases;
};

class TnsNamesAliasesTest : public ::testing::TestWithParam<TAliasCase>
{
};

TEST_P(TnsNamesAliasesTest, ListsTheNamesBeforeEachTopLevelEquals)
{
    // TnsNamesAliases parses text handed to it; it reads no file.
    EXPECT_EQ(TnsNamesAliases(QString::fromUtf8(GetParam().text)), GetParam().aliases);
}

// A multi-line entry after a hash comment, followed by an entry written on one line.
const char *const kTwoEntries = R"(
# Sales and reporting databases
SALES =
  (DESCRIPTION =
    (ADDRESS = (PROTOCOL = TCP)(HOST = sales.example)(PORT = 1521))
    (CONNECT_DATA = (SERVICE_NAME = SALES))
  )

REPORTS=(DESCRIPTION=(ADDRESS=(PROTOCOL=TCP)(HOST=rep.example)(PORT=1522))(CONNECT_DATA=(SID=REP)))
)";

// Some traced cases: a ".WORLD" suffix is dropped in any case, so "hr.World" gives "hr", but
// ".WORLDWIDE" stays. An unclosed parenthesis keeps B nested, so only A is listed. In "X Y =" only
// the last word Y counts; ")" and a line break also split names, giving "Q" and ".T". IFILE lines
// name an include rather than an alias, quoted or not.
INSTANTIATE_TEST_SUITE_P(
    Files, TnsNamesAliasesTest,
    ::testing::Values(
        TAliasCase{"TwoEntries", kTwoEntries, {"SALES", "REPORTS"}},
        TAliasCase{"WorldSuffixInAnyCase", "ORCL.WORLD = (A=1)\nhr.World=(A=2)\n", {"ORCL", "hr"}},
        TAliasCase{"OtherDottedSuffixStays", "SALES.EXAMPLE.COM = (A=1)\nDB.WORLDWIDE = (A=2)", {"SALES.EXAMPLE.COM", "DB.WORLDWIDE"}},
        TAliasCase{"HyphensAndDigits", "DEV-DB2 = (A=1)\nSALES_2024 = (B=2)\n", {"DEV-DB2", "SALES_2024"}},
        TAliasCase{"HashLinesAreDropped", "  # OLD = (A=1)\n#GONE=(B=2)\nNEW = (C=3)", {"NEW"}},
        TAliasCase{"SqlCommentsAreBlanks", "/* test */ QA = (A=1) -- QA2 = (B=2)\nPROD = (C=3)", {"QA", "PROD"}},
        TAliasCase{"CommaSeparatedNamesShareAnEntry", "PRIMARY, STANDBY = (A=1)", {"PRIMARY", "STANDBY"}},
        TAliasCase{"NestedValuesAreNotNames", "A = (X = (Y = (Z = 1)))\nB = (W = 2)", {"A", "B"}},
        TAliasCase{"UnclosedParenthesisHidesTheRest", "A = (X = (Y = 1)\nB = (W = 2)", {"A"}},
        TAliasCase{"StrayClosingParenthesisIsIgnored", "A = (X = 1))\nB = (W = 2)", {"A", "B"}},
        TAliasCase{"NameWithoutEqualsIsNoAlias", "A = (X = 1)\nDANGLING", {"A"}},
        TAliasCase{"EqualsWithoutNameAddsNothing", "= (X = 1)\nB = (W = 2)", {"B"}},
        TAliasCase{"QuotedTextIsNoName", "'odd' A = (X = 1)", {"A"}},
        TAliasCase{"EmptyFile", "", {}},
        TAliasCase{"CrLfLineEnds", "# c\r\nA =\r\n (X = 1)\r\nB = (Y = 2)\r\n", {"A", "B"}},
        TAliasCase{"InlineHashCommentWithApostrophe",
                   "A = (DESCRIPTION= # don't use\n  (ADDRESS=(HOST=x)))\nB = (C=1) # B's too\nC = (D=1)", {"A", "B", "C"}},
        TAliasCase{"HashInsideANameStays", "A#B = (X=1)", {"A#B"}},
        TAliasCase{"BareValueIsNoName", "A = plain value here\nB = (C=1)", {"A", "B"}},
        TAliasCase{"IncludeWithoutAFileIsNoAlias", "IFILE = /u01/extra.ora\nB = (C=1)", {"B"}},
        TAliasCase{"QuotedIncludeIsNoAlias", "ifile='/u01/my extra.ora'\nB = (C=1)", {"B"}},
        TAliasCase{"NamesApartAreNeverGlued", "DANGLING\nB = (W = 2)\nX Y = (Z = 1)\nP)Q = (R = 1)\nS\n.T = (U = 1)",
                   {"B", "Y", "Q", ".T"}},
        TAliasCase{"QuotedTextInValuesHidesNothing", "A = (X = 'it''s' (Y = \"q\"))\nB = (Z = 1)", {"A", "B"}}),
    [](const auto &info) { return std::string(info.param.name); });

// ORACLE_HOME and TNS_ADMIN pointing into a temporary folder.
class OCIAliasesTest : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(m_folder.isValid()); }

    // Creates the folder and any missing parents, then returns its path; some callers use only
    // that side effect.
    QString Folder(const QString &relative)
    {
        const QString path = m_folder.filePath(relative);
        QDir().mkpath(path);
        return path;
    }

    // ASSERT_TRUE here leaves only this helper, so the test goes on after a failed open.
    static void WriteFile(const QString &folder, const QByteArray &content)
    {
        QFile file(QDir(folder).filePath(QStringLiteral("tnsnames.ora")));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
    }

    // Both variables are released before new ones are made, so two ScopedEnvVar objects for the
    // same variable never live at once.
    void SetClient(const QString &home, const QString &tnsAdmin)
    {
        m_home.reset();
        m_tnsAdmin.reset();
        m_home = std::make_unique<ScopedEnvVar>("ORACLE_HOME", QFile::encodeName(home));
        m_tnsAdmin = std::make_unique<ScopedEnvVar>("TNS_ADMIN", QFile::encodeName(tnsAdmin));
    }

    // The list starts as {"untouched"}. When a file is read, GetOCIAliases replaces the list with
    // its aliases; otherwise the list is left as it is.
    static QStringList Aliases()
    {
        QStringList list = {QStringLiteral("untouched")};
        GetOCIAliases(list);
        return list;
    }

    QTemporaryDir m_folder;
    std::unique_ptr<ScopedEnvVar> m_home;
    std::unique_ptr<ScopedEnvVar> m_tnsAdmin;
};

// Traced search order: with only net80/admin, its file is used (OLDEST). Once network/admin has a
// file, that one wins (HOMEDB). A TNS_ADMIN folder is skipped until it holds the file, and from
// then on it beats both home folders.
TEST_F(OCIAliasesTest, FileIsSearchedInTnsAdminThenTheHomesAdminFolders)
{
    const QString home = Folder(QStringLiteral("client"));
    WriteFile(Folder(QStringLiteral("client/net80/admin")), "OLDEST = (A=1)");
    SetClient(home, QString());
    EXPECT_EQ(Aliases(), QStringList{"OLDEST"});

    WriteFile(Folder(QStringLiteral("client/network/admin")), "HOMEDB = (A=1)");
    EXPECT_EQ(Aliases(), QStringList{"HOMEDB"});

    const QString tnsAdmin = Folder(QStringLiteral("tns"));
    SetClient(home, tnsAdmin);
    EXPECT_EQ(Aliases(), QStringList{"HOMEDB"}) << "a TNS_ADMIN folder without the file is passed over";
    WriteFile(tnsAdmin, "ADMINDB = (A=1)\nSECOND = (B=2)");
    EXPECT_EQ(Aliases(), (QStringList{"ADMINDB", "SECOND"}));
    EXPECT_EQ(TnsNamesFile(home, tnsAdmin), QDir(tnsAdmin).filePath(QStringLiteral("tnsnames.ora")));
}

// Even with an empty ORACLE_HOME, a TNS_ADMIN folder alone is enough, and the ".WORLD" suffix is
// still dropped.
TEST_F(OCIAliasesTest, InstantClientWithOnlyTnsAdminListsItsAliases)
{
    const QString tnsAdmin = Folder(QStringLiteral("instantclient/network/admin"));
    WriteFile(tnsAdmin, "CLOUD.WORLD = (A=1)");
    SetClient(QString(), tnsAdmin);
    EXPECT_EQ(Aliases(), QStringList{"CLOUD"});
}

// The list stays untouched in three cases: no settings at all, a home without admin folders, and a
// folder named tnsnames.ora where the file would be.
TEST_F(OCIAliasesTest, WithoutClientOrFileTheListIsLeftAlone)
{
    SetClient(QString(), QString());
    EXPECT_EQ(Aliases(), QStringList{"untouched"});

    SetClient(Folder(QStringLiteral("emptyhome")), QString());
    EXPECT_EQ(Aliases(), QStringList{"untouched"});

    // A folder where the file should be is no file.
    const QString home = Folder(QStringLiteral("odd"));
    Folder(QStringLiteral("odd/network/admin/tnsnames.ora"));
    SetClient(home, QString());
    EXPECT_EQ(Aliases(), QStringList{"untouched"});
}

// IFILE includes another file in its place, relative to the including file;
// a missing include adds nothing, and a cycle is refused.
TEST_F(OCIAliasesTest, IncludedFilesAreFollowedRelativeToTheIncludingFile)
{
    const QString tnsAdmin = Folder(QStringLiteral("tns"));
    const QString extra = Folder(QStringLiteral("tns/more"));
    const QString absolute = Folder(QStringLiteral("elsewhere"));
    // As in WriteFile, a failed ASSERT leaves only the lambda.
    const auto write = [](const QString &fileName, const QByteArray &content) {
        QFile file(fileName);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
    };
    // This include resolves against tns/more, reaching elsewhere/last.ora.
    write(QDir(extra).filePath("extra.ora"), "EXTRA = (A=1)\nIFILE = ../../elsewhere/last.ora\n");
    write(QDir(absolute).filePath("last.ora"), "LAST.WORLD = (A=1)");
    // Each include's aliases take the IFILE line's place, giving FIRST, EXTRA, LAST, B. The
    // missing include adds nothing.
    WriteFile(tnsAdmin, "FIRST = (A=1)\nIFILE = more/extra.ora\nIFILE = missing.ora\nB = (C=1)\n");
    SetClient(QString(), tnsAdmin);
    EXPECT_EQ(Aliases(), (QStringList{"FIRST", "EXTRA", "LAST", "B"}));

    // last.ora now includes tnsnames.ora by a quoted absolute path, which closes a cycle.
    write(QDir(absolute).filePath("last.ora"), ("LAST = (A=1)\nIFILE = \"" + QDir(tnsAdmin).filePath("tnsnames.ora") + "\"\n").toUtf8());
    EXPECT_EQ(Aliases(), QStringList{"untouched"}) << "a file that includes itself is refused";
    // The reader itself throws AppException on the cycle; GetOCIAliases leaves the list untouched
    // instead.
    EXPECT_THROW(TTnsNamesReader().AliasesOfFile(QDir(tnsAdmin).filePath("tnsnames.ora")), AppException);
}

// OracleHome, TnsAdmin and OracleRegistryValue("ORACLE_HOME") all return what SetClient put into
// the environment.
TEST_F(OCIAliasesTest, ClientSettingsComeFromTheEnvironment)
{
    SetClient(QStringLiteral("/opt/oracle/product/19c"), QStringLiteral("/etc/oracle"));
    EXPECT_EQ(OracleHome(), "/opt/oracle/product/19c");
    EXPECT_EQ(TnsAdmin(), "/etc/oracle");
    EXPECT_EQ(OracleRegistryValue(QStringLiteral("ORACLE_HOME")), "/opt/oracle/product/19c");
}

} // namespace
