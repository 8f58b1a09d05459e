#pragma once

#include "app/MyIniFile.h"
#include "app/RttiUtil.h"
#include "app/Settings.h"
#include "app/UserMessage.h"
#include "db/DBClassInit.h"
#include "db/UserStoreSandbox.h"
#include "db/access/DbProviderMap.h"
#include "db_access/TestServers.h"
#include "support/PostgresTestServer.h"

#include <QMap>
#include <QStringList>
#include <gtest/gtest.h>

// Keeps what the logon shows the user.
class TRecordingUserMessage : public IUserMessage
{
public:
    void ShowMessage(const QString &text) override { Messages << text; }
    QStringList Messages;
};

// Logons of every kind with the user's configuration in a temporary folder
// (config.ini, profiles, known SSH hosts), the ODBC driver names of the
// process restored afterwards, and the messages for the user recorded.
class LogonFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_sandbox.IsValid());
        RegisterDBClasses();
        for (const QString &provider : Providers())
            m_driverNames.insert(provider, TDbProviderMap::instance().odbcDriverName(provider));
        SetUserMessage(&UserMessages);
    }

    void TearDown() override
    {
        SetUserMessage(nullptr);
        for (auto it = m_driverNames.cbegin(); it != m_driverNames.cend(); ++it)
            TDbProviderMap::instance().setOdbcDriverName(it.key(), it.value());
    }

    static QStringList Providers()
    {
        return {QStringLiteral("DB2"), QStringLiteral("Oracle"), QStringLiteral("PostgreSQL")};
    }

    // An ini file in the sandbox with one section of the given keys.
    QString WriteIni(const QString &section, const QMap<QString, QString> &keys)
    {
        const QString fileName = m_sandbox.FilePath(QStringLiteral("logon.ini"));
        TMyIniFile ini(fileName);
        for (auto it = keys.cbegin(); it != keys.cend(); ++it)
            ini.WriteString(section, it.key(), it.value());
        return fileName;
    }

    // config.ini of the sandboxed user, section "ODBC".
    static void ConfigureOdbcDriver(const QString &key, const QString &driverName)
    {
        TMyIniFile(Settings::ConfigFile()).WriteString(QStringLiteral("ODBC"), key, driverName);
    }

    // The logon section of the PostgreSQL test server for the test kind.
    static QMap<QString, QString> PostgresSection()
    {
        return {
            {QStringLiteral("Server"), TTestServers::value("LB_PG_HOST")},
            {QStringLiteral("Port"), TTestServers::value("LB_PG_PORT")},
            {QStringLiteral("Database"), TTestServers::value("LB_PG_DATABASE")},
            {QStringLiteral("Username"), TTestServers::value("LB_PG_USER")},
            {QStringLiteral("Password"), TTestServers::value("LB_PG_PASSWORD")},
        };
    }

    static QStringList PostgresVariables()
    {
        return PostgresTestServer::Variables();
    }

    TRecordingUserMessage UserMessages;

private:
    UserStoreSandbox m_sandbox;
    QMap<QString, QString> m_driverNames;
};

// In a LogonFixture test: skips without the PostgreSQL test server (fails in
// CI) and names its ODBC driver in the sandboxed config.ini.
#define LB_REQUIRE_POSTGRES()                                                                       \
    do {                                                                                            \
        LB_REQUIRE_SERVER_ENV(PostgresVariables());                                                 \
        ConfigureOdbcDriver(QStringLiteral("PostgreSQLDriver"), TTestServers::value("LB_ODBC_PG_DRIVER")); \
    } while (false)
