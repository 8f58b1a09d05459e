#pragma once

#include "db/access/DbConnection.h"
#include "db/db2/DB2DBClassInit.h"
#include "db/dialect/ScriptedDatabase.h"
#include "db/dialect/ScriptedDriver.h"
#include "db/oracle/OracleDBClassInit.h"

#include <QStringList>
#include <QUuid>
#include <gtest/gtest.h>
#include <memory>
#include "support/QStringPrinter.h"
#include <ostream>


inline void RegisterDialectClasses()
{
    RegisterDB2DBClasses();
    RegisterOracleDBClasses();
}

// One scripted database per test, and a connection of the fixture's
// provider opened on it.
class TScriptedKindTest : public ::testing::Test
{
protected:
    explicit TScriptedKindTest(const QString &providerName)
        : Database(QStringLiteral("scripted-") + QUuid::createUuid().toString(QUuid::WithoutBraces)),
          m_providerName(providerName)
    {
    }

    void SetUp() override
    {
        InstallScriptedDriver();
        RegisterDialectClasses();
        Connection = OpenScriptedConnection(m_providerName, Database);
    }

    // The statements and metadata requests sent since the last call.
    QStringList TakeLog()
    {
        const QStringList log = Database.log();
        Database.clearLog();
        return log;
    }

    TScriptedDatabase Database;
    std::unique_ptr<TDbConnection> Connection;

private:
    QString m_providerName;
};
