// The convert object factory: which reader and writer classes a connection's
// kind gets, that they are created by name, checked and bound, the buffered
// reader's fetch size, and the kinds' date-format parsers.
#include "app/DBConvertGlobalStore.h"
#include "app/DBReadSettings.h"
#include "app/MyIniFile.h"
#include "db/DBClassInit.h"
#include "db/UniConnection.h"
#include "engine/DBConvertObjectFactory.h"
#include "engine/DBConvertObjectFactoryStore.h"
#include "engine/EngineClassInit.h"
#include "engine/UniDBReader.h"
#include "engine/UniDBWriter.h"
#include "formats/DateFormatParser.h"
#include "support/ErrorOf.h"

#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

// Role classes with just what the factory relies on: a base class per role,
// a class that binding needs, and kind classes registered under the names
// the engine's readers and writers will have.
class TTestReaderBase : public TObject
{
public:
    // The buffered-reader path of the factory sets this fetch size. It stays 0 for readers made
    // without a buffer.
    void SetFetchRows(int rows) { FetchRows = rows; }
    int FetchRows = 0;
};

// This is the class that binding needs. Each SetConnection call is counted, so a test can tell
// that the factory bound exactly once.
class TTestBoundReader : public TTestReaderBase
{
public:
    void SetConnection(TDbConnection *connection)
    {
        Connection = connection;
        ++Bindings;
    }
    TDbConnection *Connection = nullptr;
    int Bindings = 0;
};

class TTestDB2Reader : public TTestBoundReader
{
};

// It derives from the role base but not from the bound class, so it passes the first cast and
// fails the binding cast.
class TTestUnboundReader : public TTestReaderBase
{
};

class TTestWriterBase : public TObject
{
};

// Like the bound reader, this is the class the factory binds writers through. It only keeps the
// connection.
class TTestBoundWriter : public TTestWriterBase
{
public:
    void SetConnection(TDbConnection *connection) { Connection = connection; }
    TDbConnection *Connection = nullptr;
};

class TTestOracleWriter : public TTestBoundWriter
{
};

namespace {

// Names the test registers its own classes under. TearDown unregisters them, and SetUp registers
// the engine's classes again before each test.
const QString kDB2Reader = QStringLiteral("UDB2Reader.TDB2Reader");
const QString kUniReader = QStringLiteral("UUniDBReader.TUniDBReader");
const QString kOracleWriter = QStringLiteral("UOracleWriter.TOracleWriter");

class DBConvertObjectFactoryTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        RegisterDBClasses();
        RegisterEngineClasses();
    }

    void TearDown() override
    {
        for (const QString &name : {kDB2Reader, kUniReader, kOracleWriter})
            TRttiUtil::Unregister(name);
        // Reloads read settings without a file, so a ReadBuffer value written by one test does not
        // stay in force for the next.
        TDBReadSettings::LoadSettings(QString());
    }

    // A factory bound to a (closed) connection of the provider.
    void Bind(const QString &providerName)
    {
        // The provider name alone decides the factory's kind and therefore which class names it
        // asks for.
        Connection.setProviderName(providerName);
        Factory.SetConnection(&Connection);
    }

    std::unique_ptr<TTestReaderBase> CreateReader() const
    {
        // The first type is the role base every created object must be. The second is the class it
        // is cast to for binding.
        return Factory.CreateReaderAs<TTestReaderBase, TTestBoundReader>();
    }

    TUniConnection Connection;
    TDBConvertObjectFactory Factory;
};

TEST_F(DBConvertObjectFactoryTest, ReaderAndWriterClassesFollowTheConnectionsKind)
{
    struct TCase
    {
        const char *provider;
        const char *kind;
        const char *reader;
        const char *writer;
    };
    const QList<TCase> cases = {
        {"DB2", "DB2", "UDB2Reader.TDB2Reader", "UUniDBWriter.TUniDBWriter"},
        {"Oracle", "Oracle", "UUniDBReader.TUniDBReader", "UOracleWriter.TOracleWriter"},
        {"PostgreSQL", "Postgres", "UPostgresReader.TPostgresReader", "UPostgresWriter.TPostgresWriter"},
        {"SQL Server", "MsSql", "UUniDBReader.TUniDBReader", "UMsSqlWriter.TMsSqlWriter"},
        {"SQLite", "Sqlite", "UUniDBReader.TUniDBReader", "UUniDBWriter.TUniDBWriter"},
    };
    for (const TCase &c : cases) {
        Bind(QString::fromLatin1(c.provider));
        EXPECT_EQ(Factory.GetKindName(), c.kind) << c.provider;
        EXPECT_EQ(Factory.ReaderClassName(), c.reader) << c.provider;
        EXPECT_EQ(Factory.WriterClassName(), c.writer) << c.provider;
    }
    // With no connection the kind is empty and the reader falls back to the generic class.
    Factory.SetConnection(static_cast<TObject *>(nullptr));
    EXPECT_EQ(Factory.GetKindName(), "");
    EXPECT_EQ(Factory.ReaderClassName(), kUniReader);
}

// A kind's own reader or writer is the one its folder registers under the
// role: a further kind needs no edit of the factory, and a kind that
// registers none reads and writes through the generic classes.
TEST_F(DBConvertObjectFactoryTest, AKindsOwnReaderAndWriterAreTheOnesItRegisters)
{
    const QString reader = QStringLiteral("UInformixReader.TInformixReader");
    const QString writer = QStringLiteral("UInformixWriter.TInformixWriter");
    Bind(QStringLiteral("Informix"));
    // Informix registers nothing under the role names, so the generic reader and writer are used.
    EXPECT_EQ(Factory.ReaderClassName(), kUniReader);
    EXPECT_EQ(Factory.WriterClassName(), "UUniDBWriter.TUniDBWriter");

    TRttiUtil::RegisterType<TTestDB2Reader>(reader);
    TRttiUtil::RegisterType<TTestOracleWriter>(writer);
    // As soon as classes exist under the kind's own names, the factory asks for them without any
    // change to the factory itself.
    EXPECT_EQ(Factory.ReaderClassName(), reader);
    EXPECT_EQ(Factory.WriterClassName(), writer);
    auto created = Factory.CreateWriterAs<TTestWriterBase, TTestBoundWriter>();
    EXPECT_NE(dynamic_cast<TTestOracleWriter *>(created.get()), nullptr);
    EXPECT_EQ(static_cast<TTestBoundWriter *>(created.get())->Connection, &Connection);
    TRttiUtil::Unregister(reader);
    TRttiUtil::Unregister(writer);

    // A kind known by name whose writer is not shipped still asks for its own.
    Bind(QStringLiteral("MySQL"));
    // MySQL is a known kind, so its own writer name is asked for even though nothing is registered
    // under it, and creation fails with that name.
    EXPECT_EQ(ErrorOf([&] { Factory.CreateWriterAs<TDBWriter, TUniDBWriter>(); }),
              "Can not find class type: UMysqlWriter.TMysqlWriter");
}

TEST_F(DBConvertObjectFactoryTest, EngineReadersAndWritersOfTheKindsAreCreatedAndBound)
{
    Bind(QStringLiteral("DB2"));
    auto db2Reader = Factory.CreateReaderAs<TDBReader, TUniDBReader>();
    EXPECT_EQ(db2Reader->ClassName(), "TDB2Reader");
    EXPECT_EQ(static_cast<TUniDBReader *>(db2Reader.get())->GetConnection(), &Connection);
    auto db2Writer = Factory.CreateWriterAs<TDBWriter, TUniDBWriter>();
    // DB2 has its own reader but writes through the generic writer. Oracle below is the other way
    // round.
    EXPECT_EQ(db2Writer->ClassName(), "TUniDBWriter");

    Bind(QStringLiteral("Oracle"));
    auto oracleReader = Factory.CreateReaderAs<TDBReader, TUniDBReader>();
    EXPECT_EQ(oracleReader->ClassName(), "TUniDBReader");
    auto oracleWriter = Factory.CreateWriterAs<TDBWriter, TUniDBWriter>();
    EXPECT_EQ(oracleWriter->ClassName(), "TOracleWriter");
    EXPECT_EQ(static_cast<TUniDBWriter *>(oracleWriter.get())->GetConnection(), &Connection);
}

TEST_F(DBConvertObjectFactoryTest, RegisteredReaderAndWriterAreCreatedAndBound)
{
    TRttiUtil::RegisterType<TTestDB2Reader>(kDB2Reader);
    TRttiUtil::RegisterType<TTestOracleWriter>(kOracleWriter);
    Bind(QStringLiteral("DB2"));
    auto reader = CreateReader();
    auto *db2Reader = dynamic_cast<TTestDB2Reader *>(reader.get());
    ASSERT_NE(db2Reader, nullptr);
    EXPECT_EQ(db2Reader->Connection, &Connection);
    // The reader is bound exactly once on creation.
    EXPECT_EQ(db2Reader->Bindings, 1);

    Bind(QStringLiteral("Oracle"));
    auto writer = Factory.CreateWriterAs<TTestWriterBase, TTestBoundWriter>();
    auto *oracleWriter = dynamic_cast<TTestOracleWriter *>(writer.get());
    ASSERT_NE(oracleWriter, nullptr);
    EXPECT_EQ(oracleWriter->Connection, &Connection);
}

TEST_F(DBConvertObjectFactoryTest, WithoutConnectionTheReaderIsBoundToNone)
{
    // No Bind call here, so the fixture's factory has no connection. A reader is still created and
    // bound once, with a null connection.
    TRttiUtil::RegisterType<TTestBoundReader>(kUniReader);
    auto reader = CreateReader();
    auto *bound = dynamic_cast<TTestBoundReader *>(reader.get());
    ASSERT_NE(bound, nullptr);
    EXPECT_EQ(bound->Bindings, 1);
    EXPECT_EQ(bound->Connection, nullptr);
}

TEST_F(DBConvertObjectFactoryTest, ObjectsOfTheWrongClassAreRefused)
{
    Bind(QStringLiteral("DB2"));
    // The class passes the role-base cast but not the binding cast, and the error names the real
    // type.
    TRttiUtil::RegisterType<TTestUnboundReader>(kDB2Reader);
    EXPECT_EQ(ErrorOf([&] { CreateReader(); }),
              "Cast Error: TTestReaderBase to TTestBoundReader, Real type: TTestUnboundReader");
    // A writer class under a reader name already fails the first cast, to the role base.
    TRttiUtil::RegisterType<TTestOracleWriter>(kDB2Reader);
    EXPECT_EQ(ErrorOf([&] { CreateReader(); }), "Cast Error: TObject to TTestReaderBase, Real type: TTestOracleWriter");

    TTestWriterBase notAConnection;
    EXPECT_EQ(ErrorOf([&] { Factory.SetConnection(&notAConnection); }),
              "Cast Error: TObject to TUniConnection, Real type: TTestWriterBase");
    // The refused SetConnection throws before changing anything, so the earlier DB2 binding stays.
    EXPECT_EQ(Factory.GetConnection(), &Connection) << "a refused connection leaves the binding as it was";
}

TEST_F(DBConvertObjectFactoryTest, BufferedReaderFetchesAsManyRowsAsTheReadBufferSays)
{
    TRttiUtil::RegisterType<TTestDB2Reader>(kDB2Reader);
    Bind(QStringLiteral("DB2"));
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString configFile = folder.filePath(QStringLiteral("config.ini"));
    struct TCase
    {
        const char *section;
        const char *value;
        int fetchRows;
    };
    // Values from 1 to 65535 are taken as they are. Zero, negatives, 70000 and text that is not a
    // number fall back to 50. The setting is also read from the Unload section.
    const QList<TCase> cases = {
        {"DBRead", "200", 200}, {"DBRead", "1", 1},    {"DBRead", "65535", 65535}, {"DBRead", "0", 50},
        {"DBRead", "-5", 50},   {"DBRead", "70000", 50}, {"Unload", "300", 300},   {"DBRead", "lots", 50},
    };
    for (const TCase &c : cases) {
        // The file is removed first so that each case's file holds only its own section and value.
        QFile::remove(configFile);
        TMyIniFile(configFile).WriteString(QString::fromLatin1(c.section), QStringLiteral("ReadBuffer"),
                                           QString::fromLatin1(c.value));
        TDBReadSettings::LoadSettings(configFile);
        auto reader = Factory.CreateBufferedReaderAs<TTestReaderBase, TTestBoundReader>();
        EXPECT_EQ(reader->FetchRows, c.fetchRows) << c.section << "/" << c.value;
        EXPECT_EQ(static_cast<TTestBoundReader *>(reader.get())->Connection, &Connection);
    }
}

TEST_F(DBConvertObjectFactoryTest, DateFormatParsersOfTheKinds)
{
    EXPECT_EQ(TDBConvertObjectFactory::CreateDateFormatParser(QStringLiteral("DB2"))->ClassName(), "TDB2DateFormatParser");
    EXPECT_EQ(TDBConvertObjectFactory::CreateDateFormatParser(QStringLiteral("Oracle"))->ClassName(),
              "TOracleDateFormatParser");
    // Informix has no parser registered, so the error names the class that was asked for.
    EXPECT_EQ(ErrorOf([] { TDBConvertObjectFactory::CreateDateFormatParser(QStringLiteral("Informix")); }),
              "Can not find class type: UInformixDateFormatParser.TInformixDateFormatParser");
}

TEST_F(DBConvertObjectFactoryTest, ApplicationCreatesItByServiceNameAndReadsItTyped)
{
    // The application reaches the factory only by its service name and interface.
    auto created = TRttiUtil::CreateAs<IAppConvertObjectFactory>(AppServiceNames::DBConvertObjectFactory);
    created->SetConnection(static_cast<TObject *>(&Connection));
    auto *factory = dynamic_cast<TDBConvertObjectFactory *>(created.get());
    ASSERT_NE(factory, nullptr);
    EXPECT_EQ(factory->GetConnection(), &Connection);

    // Setting the factories through the application's global store is what the engine's store
    // reads back.
    DBConvertGlobalStore::SetDestConvertObjectFactory(created.get());
    DBConvertGlobalStore::SetSourceConvertObjectFactory(nullptr);
    EXPECT_EQ(DBConvertObjectFactoryStore::DestConvertObjectFactory(), factory);
    EXPECT_EQ(DBConvertObjectFactoryStore::SourceConvertObjectFactory(), nullptr);
    // Reset so that no later test sees a factory stored by this one.
    DBConvertGlobalStore::SetDestConvertObjectFactory(nullptr);
}

} // namespace
