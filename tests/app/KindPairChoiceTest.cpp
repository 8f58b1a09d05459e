/*
 * Tests how KindPairChoice::Choose picks the source and destination database kinds. It draws on
 * command-line parameters, a session file, a config file and two defaults. The fixture registers
 * four logon option types whose names carry the kinds, and an unknown kind is expected to produce
 * an error that lists exactly those four. For every case here, problems come back in the Error
 * field of the returned choice.
 */
#include "app/KindPairChoice.h"

#include "app/MyIniFile.h"
#include "app/Object.h"
#include "app/RttiUtil.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Registered only under its name; the type adds nothing to TObject.
class TAnyLogonOption : public TObject
{
};

class KindPairChoiceTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(Dir.isValid());
        for (const char *kind : {"DB2", "Oracle", "Sqlite", "Postgres"}) {
            const QString name = QString::fromLatin1(kind) + "DBLogonOption";
            // For Sqlite this registers USqliteDBLogonOption.TSqliteDBLogonOption.
            TRttiUtil::RegisterType<TAnyLogonOption>("U" + name + ".T" + name);
        }
        Session = Dir.filePath("orders.ula");
        Config = Dir.filePath("config.ini");
    }

    void WriteKey(const QString &file, const QString &section, const QString &key, const QString &value)
    {
        // A temporary ini object writes one key and is then dropped, so each call reaches the file
        // at once.
        TMyIniFile(file).WriteString(section, key, value);
    }

    QTemporaryDir Dir;
    QString Session;
    QString Config;
};

TEST_F(KindPairChoiceTest, ParametersThenSessionSectionsThenConfigThenTheDefault)
{
    WriteKey(Session, "SourceDB", "DBType", "Sqlite");
    WriteKey(Session, "TargetDB", "DBType", "Postgres");
    WriteKey(Config, "DBToDB", "SourceDBType", "Oracle");
    WriteKey(Config, "DBToDB", "DestDBType", "Sqlite");
    const QString session = "session=" + Session;
    // Read top down, the cases give the order of precedence. Defaults apply alone, then the
    // config's DBToDB keys, then the session's SourceDB and TargetDB sections over the config,
    // then a parameter over both, wherever it stands among the arguments. Parameter names and
    // values ignore case and quotes, and PG is taken as Postgres. A missing session file counts as
    // no session and is not an error.
    struct
    {
        QStringList Arguments;
        QString Config;
        QString Source, Dest;
    } cases[] = {
        {{}, QString(), "DB2", "Oracle"},
        {{}, Config, "Oracle", "Sqlite"},
        {{session}, Config, "Sqlite", "Postgres"},
        {{session, "dest_dbtype=Oracle"}, Config, "Sqlite", "Oracle"},
        {{"source_dbtype=postgres", session}, QString(), "Postgres", "Postgres"},
        {{"SOURCE_DBTYPE=\"sqlite\"", "dest_dbtype=SQLITE"}, QString(), "Sqlite", "Sqlite"},
        {{"source_dbtype=PG"}, QString(), "Postgres", "Oracle"},
        {{"session=" + Dir.filePath("missing.ula")}, QString(), "DB2", "Oracle"},
    };
    for (const auto &c : cases) {
        // DB2 and Oracle are the defaults used when nothing else names a kind.
        const KindPairChoice::TChoice choice = KindPairChoice::Choose(c.Arguments, c.Config, "DB2", "Oracle");
        EXPECT_TRUE(choice.Error.isEmpty()) << choice.Error.toStdString();
        EXPECT_EQ(choice.SourceKind, c.Source) << c.Arguments.join(' ').toStdString();
        EXPECT_EQ(choice.DestKind, c.Dest) << c.Arguments.join(' ').toStdString();
    }
}

TEST_F(KindPairChoiceTest, AnUnknownKindIsNamedWithWhereItCameFromAndTheKnownKinds)
{
    // Foxpro is not a registered kind, so reading this session must fail.
    WriteKey(Session, "TargetDB", "DBType", "Foxpro");
    struct
    {
        QStringList Arguments;
        QString Named, Origin;
    } cases[] = {
        {{"source_dbtype=Access"}, "Access", "the parameter source_dbtype"},
        {{"session=" + Session}, "Foxpro", "the key DBType of the section TargetDB of " + Session},
    };
    for (const auto &c : cases) {
        const KindPairChoice::TChoice choice = KindPairChoice::Choose(c.Arguments, QString(), "DB2", "Oracle");
        // The error quotes the bad kind, says which parameter or session key it came from, and
        // lists every registered kind.
        EXPECT_TRUE(choice.Error.contains("\"" + c.Named + "\"")) << choice.Error.toStdString();
        EXPECT_TRUE(choice.Error.contains(c.Origin)) << choice.Error.toStdString();
        for (const char *known : {"DB2", "Oracle", "Postgres", "Sqlite"})
            EXPECT_TRUE(choice.Error.contains(known)) << choice.Error.toStdString();
    }
}

} // namespace
