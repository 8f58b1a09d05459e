// The session groups that need no database: the kind group, row selection,
// miscellaneous settings, typed keys, recent files, the kind read from a
// file's content and the save-name rules.
#include "app/AppException.h"
#include "app/FileUtil.h"
#include "app/MyIniFile.h"
#include "app/ScopedEnvVar.h"
#include "db/UserStoreSandbox.h"
#include "support/QStringPrinter.h"
#include "session/ConvertMiscOptions.h"
#include "session/ConvertRowsSelectOptions.h"
#include "session/ConvertTypeOptions.h"
#include "session/RecentFiles.h"
#include "session/SessionFileReader.h"
#include "session/SessionManager.h"
#include "support/ErrorOf.h"

#include <QFile>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

namespace {

// Each test gets its own temporary folder. Write puts raw bytes into a file there and returns its
// full path, and reusing a name replaces the earlier content because WriteOnly truncates.
class SessionGroupsTest : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(m_dir.isValid()); }

    QString Write(const QByteArray &text, const QString &name = QStringLiteral("session.uld"))
    {
        QFile file(m_dir.filePath(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
        return file.fileName();
    }

    QTemporaryDir m_dir;
};

TEST_F(SessionGroupsTest, KindGroupFollowsItsConvertType)
{
    struct TCase
    {
        const char *convertType, *sourceType, *destType;
        bool is1To1, isNTo1, isNToN;
    };
    // TableToTableSet sets both types yet matches none of the three kinds.
    const TCase cases[] = {
        {"TableToTable", "Table", "Table", true, false, false},
        {"QueryToTable", "Query", "Table", true, false, false},
        {"TableSetToTable", "TableSet", "Table", false, true, false},
        {"TableSetToTableSet", "TableSet", "TableSet", false, false, true},
        {"TableToTableSet", "Table", "TableSet", false, false, false},
    };
    for (const TCase &c : cases) {
        TConvertTypeOptions kind;
        kind.FromConvertType(QString::fromLatin1(c.convertType));
        EXPECT_EQ(kind.SourceType, c.sourceType) << c.convertType;
        EXPECT_EQ(kind.DestType, c.destType) << c.convertType;
        EXPECT_EQ(kind.Is1To1(), c.is1To1) << c.convertType;
        EXPECT_EQ(kind.IsNTo1(), c.isNTo1) << c.convertType;
        EXPECT_EQ(kind.IsNToN(), c.isNToN) << c.convertType;
    }
    // The set type's base name drops the "Set" part: "TableSet" gives "Table".
    EXPECT_EQ(TConvertTypeOptions::SetBaseName("TableSet"), "Table");
    EXPECT_EQ(TConvertTypeOptions::ItemNoun("TableSet"), "tables");
    EXPECT_EQ(TConvertTypeOptions::ItemNoun("Table"), "files");

    // DestType is left unset here; CopyOf derives "Table" from ConvertType, so the copy equals the
    // partial group only after DestType is filled in.
    TConvertTypeOptions partial;
    partial.ConvertType = QStringLiteral("TableSetToTable");
    partial.SourceType = QStringLiteral("TableSet");
    const auto copy = TConvertTypeOptions::CopyOf(partial);
    EXPECT_EQ(copy->DestType, "Table");
    // SourceStoreType is still empty and is listed last with nothing after its colon.
    EXPECT_EQ(copy->DescribeKind(), "ConvertType: TableSetToTable, SourceType: TableSet, DestType: Table, SourceStoreType: ");
    EXPECT_FALSE(copy->Equals(partial));
    partial.DestType = QStringLiteral("Table");
    EXPECT_TRUE(copy->Equals(partial));
}

TEST_F(SessionGroupsTest, GroupsWriteTheirKeysInOrderAndReadThemBack)
{
    // The existing key OldKey stays first and the groups' keys follow it in save order.
    const QString name = Write("[Load]\r\nOldKey=kept\r\n");
    TMyIniFile file(name);
    TConvertTypeOptions kind;
    kind.FromConvertType("QueryToTable");
    TConvertRowsSelectOptions rows;
    rows.LoadRowsType = QStringLiteral("Part");
    rows.LoadRows = 10;
    rows.SkipRows = 5;
    TConvertMiscOptions misc;
    misc.ErrorsToAllow = 7;
    misc.LogFile = QStringLiteral("/tmp/run log.txt");
    file.BeginUpdate();
    kind.SaveToFile(file, "Load");
    rows.SaveToFile(file, "Load");
    misc.SaveToFile(file, "Load");
    file.EndUpdate();
    // A fresh TMyIniFile reads the file back, which shows the keys reached the disk once EndUpdate
    // was called.
    EXPECT_EQ(TMyIniFile(name).ReadSection("Load"),
              (QStringList{"OldKey", "ConvertType", "SourceType", "DestType", "SourceStoreType", "LoadRowsType", "LoadRows",
                           "SkipRows", "ErrorsToAllow", "LogFile"}));
    TConvertTypeOptions kindAgain;
    TConvertRowsSelectOptions rowsAgain;
    TConvertMiscOptions miscAgain;
    // The section name is given in lower case, so reading matches "[Load]" without regard to
    // letter case.
    kindAgain.LoadFromFile(file, "load");
    rowsAgain.LoadFromFile(file, "load");
    miscAgain.LoadFromFile(file, "load");
    EXPECT_TRUE(kindAgain.Equals(kind));
    EXPECT_TRUE(rowsAgain.Equals(rows));
    EXPECT_TRUE(miscAgain.Equals(misc));
    // Groups of different types never compare equal.
    EXPECT_FALSE(miscAgain.Equals(rows));
}

TEST_F(SessionGroupsTest, MissingKeysGiveTheirDefaultsAndMalformedNumbersNameTheirKey)
{
    TMyIniFile empty(Write("[Load]\r\n"));
    TConvertMiscOptions misc;
    // The constructor's 0 differs from the 50 that LoadFromFile gives when the key is missing.
    EXPECT_EQ(misc.ErrorsToAllow, 0) << "a new session allows no errors until told";
    misc.LoadFromFile(empty, "Load");
    EXPECT_EQ(misc.ErrorsToAllow, 50);
    TConvertRowsSelectOptions rows;
    rows.LoadFromFile(empty, "Load");
    EXPECT_EQ(rows.LoadRowsType, "");
    EXPECT_EQ(rows.LoadRows, 0);

    // "12x" is not an integer, and -3 is a negative errors count.
    TMyIniFile bad(Write("[Load]\r\nLoadRowsType=Part\r\nLoadRows=12x\r\nErrorsToAllow=-3\r\n", "bad.uld"));
    EXPECT_EQ(ErrorOf([&] { rows.LoadFromFile(bad, "Load"); }),
              "The value of the key \"LoadRows\" is not an integer: \"12x\"");
    // LoadRowsType=Part comes before the bad LoadRows yet is not kept, so a load either applies in
    // full or not at all.
    EXPECT_EQ(rows.LoadRowsType, "") << "a failed load changes nothing";
    EXPECT_NE(ErrorOf([&] { misc.LoadFromFile(bad, "Load"); }).indexOf("ErrorsToAllow"), -1);
}

TEST_F(SessionGroupsTest, KindIsReadFromTheFirstKnownSection)
{
    struct TCase
    {
        QByteArray text;
        const char *convertType; // empty: no kind group
    };
    // The [Load] kind is returned even though [Unload] comes first. A missing SourceType, an
    // unknown section, non-text bytes or an empty file give no kind.
    const QList<TCase> cases = {
        {"[Unload]\r\nConvertType=A\r\nSourceType=X\r\nDestType=Y\r\n[Load]\r\nConvertType=TableToTable\r\n"
         "SourceType=Table\r\nDestType=Table\r\n",
         "TableToTable"},
        {"[Convert]\r\nConvertType=QueryToTable\r\nSourceType=Query\r\nDestType=Table\r\n", "QueryToTable"},
        {"[Load]\r\nConvertType=QueryToTable\r\nDestType=Table\r\n", ""},
        {"[Other]\r\nConvertType=QueryToTable\r\nSourceType=Query\r\nDestType=Table\r\n", ""},
        {QByteArray("\x00\xff\xfe garbage", 11), ""},
        {"", ""},
    };
    for (const TCase &c : cases) {
        const auto kind = SessionFileReader::ReadKindFromFile(Write(c.text, "kind.uld"));
        // A null result compares as an empty ConvertType.
        EXPECT_EQ(kind ? kind->ConvertType : QString(), QString::fromLatin1(c.convertType)) << c.text.toStdString();
    }
    Write("[Unload]\r\nDestType=SelectFile\r\nFileType=csv\r\n", "unload.uld");
    // The csv file type of an unload session is reported as "Txt".
    EXPECT_EQ(SessionFileReader::ReadFileTypeFromFile(m_dir.filePath("unload.uld")), "Txt");
}

TEST_F(SessionGroupsTest, RecentFilesKeepTheLatestTenMostRecentFirst)
{
    // The sandbox keeps the recent-file lists out of the real user store.
    UserStoreSandbox store;
    ASSERT_TRUE(store.IsValid());
    TRecentFiles recent;
    recent.SetRegistryKey(QStringLiteral("Software\\Tarnwell\\Lumenbridge\\TableSessions"));
    // Re-adding s5 moves it to the front, and the new entry pushes out the oldest one. If MaxCount
    // is ten, the order is s12..s3, then s5,s12,...,s4,s3, and finally the new name followed by
    // s5,s12,...,s4, so s3 is gone.
    for (int i = 1; i <= 12; ++i)
        recent.Add(QStringLiteral("/data/s%1.uld").arg(i));
    recent.Add(QStringLiteral("/data/s5.uld"));
    // Blanks, ";", "," and "|" in a path are stored and read back unchanged.
    recent.Add(QStringLiteral("/data/with blank;and,comma|bar.uld"));
    const QStringList items = recent.Items();
    ASSERT_EQ(items.size(), TRecentFiles::MaxCount);
    EXPECT_EQ(items.at(0), "/data/with blank;and,comma|bar.uld");
    EXPECT_EQ(items.at(1), "/data/s5.uld");
    EXPECT_EQ(items.at(2), "/data/s12.uld");
    EXPECT_FALSE(items.contains("/data/s3.uld"));
    // A different registry key gives a separate, empty list.
    TRecentFiles other;
    other.SetRegistryKey(QStringLiteral("Software\\Tarnwell\\Lumenbridge\\QuerySessions"));
    EXPECT_TRUE(other.Items().isEmpty()) << "each kind keeps its own list";
}

TEST_F(SessionGroupsTest, SaveNamesAreCompletedIntoTheSessionsFolder)
{
    // With HOME in the temporary folder, the documents folder and its Lumenbridge subfolder are
    // created there.
    ScopedEnvVar home("HOME", m_dir.path().toUtf8());
    const QString folder = FileUtil::DocumentsFolder() + "/Lumenbridge";
    // A name of blanks only yields an empty result.
    EXPECT_EQ(TSessionManager::CompleteFileName("  ", "uld"), "");
    // The blank becomes "_", the default extension is added, and the sessions folder is created on
    // the way.
    EXPECT_EQ(TSessionManager::CompleteFileName("my orders", "uld"), folder + "/my_orders.uld");
    EXPECT_TRUE(QFileInfo(folder).isDir());
    // A name that already has an extension keeps it instead of getting the default one.
    EXPECT_EQ(TSessionManager::CompleteFileName("orders.ulq", "uld"), folder + "/orders.ulq");
    // A path with a folder keeps its own folder and its blanks; only the extension is added.
    EXPECT_EQ(TSessionManager::CompleteFileName(m_dir.filePath("sub dir/a b"), "ula"), m_dir.filePath("sub dir/a b.ula"));
    const QString fresh = m_dir.filePath("fresh.uld");
    // An empty result means success, and the file now exists.
    EXPECT_EQ(TSessionManager::PrepareFile(fresh), "");
    EXPECT_TRUE(QFileInfo::exists(fresh));
    // A regular file cannot hold a child path, so preparing it fails with the path in the message.
    const QString blocked = m_dir.filePath("fresh.uld/inside.uld");
    EXPECT_TRUE(TSessionManager::PrepareFile(blocked).startsWith("Can not create Session file \"" + blocked + "\": "));
    EXPECT_TRUE(TSessionManager::PrepareFile(blocked).endsWith(", please select another file."));
}

} // namespace
