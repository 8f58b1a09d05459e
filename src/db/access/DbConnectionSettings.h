#pragma once

#include <QMap>
#include <QString>

// The properties a logon sets on a connection.
struct TDbConnectionSettings
{
    QString providerName;
    QString server;
    int port = 0;
    QString database;
    QString username;
    QString password;
    // Given in full, replaces the string built from the properties (ODBC providers).
    QString connectString;
    // Specific options ("UseUnicode", "Direct", "CharLength", "ConnectMode");
    // names are compared without case.
    QMap<QString, QString> specificOptions;
};
