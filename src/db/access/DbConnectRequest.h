#pragma once

#include <QMap>
#include <QString>

// What a driver needs to open one connection; built by TDbConnection from
// its properties through the provider mapping.
struct TDbConnectRequest
{
    QString providerName;  // "DB2", "Oracle", "PostgreSQL", "SQLite", ...
    QString connectString; // ODBC: the complete connection string
    QString database;      // SQLite: the database file
    QString username;
    QString password;
    // Specific options with lower-case names ("useunicode", ...).
    QMap<QString, QString> options;
};
