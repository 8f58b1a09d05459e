/*
 * Shows that provider behaviour comes from profiles held in the TDbProviderProfiles registry. A
 * test profile registered at run time is found by another spelling, maps to the odbc driver,
 * builds its own connection pairs, takes a configured driver name and supplies array limits for
 * its driver file. A second test pins the profiles that ship: lookup by spelling, the access
 * driver, array behaviour chosen from driver file names, and the error text for an unknown
 * provider. The registry is one process-wide instance, so a registered profile stays for later
 * tests in the same run.
 */
#include "app/AppException.h"
#include "db/access/DbConnectionSettings.h"
#include "db/access/DbProviderMap.h"
#include "db/access/DbProviderProfiles.h"
#include "db/access/odbc/OdbcConnection.h"

#include <gtest/gtest.h>

namespace {

// A provider the program does not ship, brought in by its profile alone.
class TInformixProfile : public TDbProviderProfile
{
public:
    QString name() const override { return QStringLiteral("Informix"); }
    QStringList otherSpellings() const override { return {QStringLiteral("ids")}; }
    QString defaultOdbcDriver() const override { return QStringLiteral("IBM INFORMIX ODBC DRIVER"); }
    // Only the provider's own pairs are appended here; the map writes DRIVER before them and the
    // credentials after them.
    void appendConnectPairs(QString &text, const TDbConnectionSettings &settings) const override
    {
        appendPair(text, QStringLiteral("HOST"), settings.server);
        appendPair(text, QStringLiteral("SERVICE"), portText(settings.port));
        appendPair(text, QStringLiteral("DATABASE"), settings.database);
    }
    QString installHint() const override { return QStringLiteral("Install the Informix Client SDK"); }
    // Gets the driver file name already lowercased, so iclit09b.so matches this prefix when
    // profileForDriver looks for the profile serving a file.
    bool servesDriverFile(const QString &lowerFileName) const override
    {
        return lowerFileName.startsWith(QLatin1String("iclit"));
    }
    // Real arrays capped at 7 rows, so the lookup by file name below can be told apart from any
    // shipped profile.
    TDbArrayProfile arrayProfile() const override
    {
        TDbArrayProfile profile;
        profile.realArrays = true;
        profile.maxArraySize = 7;
        return profile;
    }
};

TEST(DbProviderProfilesTest, ANewProviderConnectsThroughItsRegisteredProfileAlone)
{
    // The registry takes ownership of the profile.
    TDbProviderProfiles::instance().registerProfile(std::make_unique<TInformixProfile>());
    TDbProviderMap map;
    TDbConnectionSettings settings;
    // IDS differs in case from the ids spelling, so the lookup ignores case and counts
    // otherSpellings as the provider's name.
    settings.providerName = QStringLiteral("IDS");
    settings.server = QStringLiteral("ids.example");
    settings.port = 9088;
    settings.database = QStringLiteral("stores");
    settings.username = QStringLiteral("informix");
    EXPECT_EQ(TDbProviderMap::canonicalProvider(settings.providerName), QStringLiteral("Informix"));
    EXPECT_EQ(map.driverFor(settings.providerName), QStringLiteral("odbc"));
    // Pairs come as DRIVER, then the profile's pairs with the port turned to text, then UID; with
    // no password set no PWD pair is written.
    EXPECT_EQ(map.requestFor(settings).connectString,
              QStringLiteral("DRIVER={IBM INFORMIX ODBC DRIVER};HOST=ids.example;SERVICE=9088;DATABASE=stores;UID=informix;"));
    // The configured key is the canonical name followed by Driver, and it replaces the profile's
    // default driver.
    map.loadOdbcDriverNames({{QStringLiteral("InformixDriver"), QStringLiteral("Informix 4.50")}});
    EXPECT_TRUE(map.requestFor(settings).connectString.startsWith(QStringLiteral("DRIVER={Informix 4.50};")));

    const TDbArrayProfile array = TOdbcConnection::profileForDriver(QStringLiteral("iclit09b.so"));
    EXPECT_TRUE(array.realArrays);
    EXPECT_EQ(array.maxArraySize, 7);
}

TEST(DbProviderProfilesTest, ShippedProvidersKeepTheirDriversAndArrayBehaviour)
{
    const TDbProviderProfiles &profiles = TDbProviderProfiles::instance();
    for (const char *provider : {"DB2", "Oracle", "PostgreSQL", "SQLite", "ODBC"})
        ASSERT_NE(profiles.find(QString::fromLatin1(provider)), nullptr) << provider;
    EXPECT_EQ(profiles.find(QStringLiteral("postgres"))->name(), QStringLiteral("PostgreSQL"));
    EXPECT_EQ(profiles.find(QStringLiteral("sqlite"))->accessDriver(), QStringLiteral("sqlite"));
    EXPECT_EQ(profiles.find(QStringLiteral("Sybase")), nullptr);

    // Each row pins how a shipped driver file name, including one with a version suffix, maps to
    // array settings; a maxArraySize of 0 appears here only on rows without real arrays.
    const struct
    {
        const char *file;
        bool realArrays;
        TDbArrayProfile::TStatusKind status;
        bool keepsEarlierRows;
        int maxArraySize;
    } cases[] = {
        {"psqlodbcw.so", true, TDbArrayProfile::skPerBatch, false, 100},
        {"libsqlite3odbc.so", false, TDbArrayProfile::skNone, true, 0},
        {"libdb2o.so", true, TDbArrayProfile::skPerRow, false, 32767},
        {"libsqora.so.21.1", true, TDbArrayProfile::skPerRow, true, 32767},
        {"libmyodbc8w.so", false, TDbArrayProfile::skPerRow, true, 0},
    };
    for (const auto &c : cases) {
        const TDbArrayProfile profile = TOdbcConnection::profileForDriver(QString::fromLatin1(c.file));
        EXPECT_EQ(profile.realArrays, c.realArrays) << c.file;
        EXPECT_EQ(profile.statusKind, c.status) << c.file;
        EXPECT_EQ(profile.failureKeepsEarlierRows, c.keepsEarlierRows) << c.file;
        EXPECT_EQ(profile.maxArraySize, c.maxArraySize) << c.file;
    }

    // driverFor throws for an unknown name, and the message lists the known providers; startsWith
    // leaves room for profiles registered later, such as the test profile.
    TDbProviderMap map;
    try {
        map.driverFor(QStringLiteral("Sybase"));
        FAIL() << "an unknown provider was accepted";
    } catch (const AppException &error) {
        EXPECT_TRUE(error.message().startsWith(
            QStringLiteral("Unknown database provider \"Sybase\" (known: DB2, Oracle, PostgreSQL, SQLite, ODBC")))
            << error.message().toStdString();
    }
}

} // namespace
