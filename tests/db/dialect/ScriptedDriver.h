#pragma once

#include "db/access/DbDriver.h"

#include <QString>
#include <memory>

class TDbConnection;
class TScriptedDatabase;

// The access-layer driver "scripted": a connection opens the
// TScriptedDatabase named by its Database property and runs every statement
// against that script.
//
// The layer picks the driver from the provider name, and DB2 and Oracle go
// to "odbc". So that a connection keeps its real provider name (the kind
// classes are found from it) and still reaches the script, the "odbc" entry
// of the registry is a router: a connection with the specific option
// "TestDriver" goes to the driver named there, any other to the real ODBC
// driver unchanged.
class TScriptedDriver : public TDbDriver
{
public:
    QString name() const override { return QStringLiteral("scripted"); }
    std::unique_ptr<TDbDriverConnection> connect(const TDbConnectRequest &request) override;
};

// Registers "scripted" and the "odbc" router once per process; the test
// environment calls it before the first test.
void InstallScriptedDriver();

// A connection with the given provider name ("DB2", "Oracle"), opened on the
// scripted database.
std::unique_ptr<TDbConnection> OpenScriptedConnection(const QString &providerName, const TScriptedDatabase &database);
