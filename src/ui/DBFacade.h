#pragma once

#include <QString>

class TDBObjectFactory;

// What the main window asks of one database side: whether it is connected,
// log off, and the caption of its connection.
class TDBFacade
{
public:
    explicit TDBFacade(TDBObjectFactory *factory) : m_factory(factory) {}

    TDBObjectFactory *Factory() const { return m_factory; }
    bool IsConnected() const;
    // Closes the connection and its SSH tunnel; true when the connection is
    // closed afterwards.
    bool Logoff();
    // The connection's description as the side's dictionary gives it.
    QString GetConnectionCaption() const;
    // The provider name of the side's connection ("DB2", "Oracle").
    QString KindDescription() const;
    // "DB Type: <kind>" CR LF "Version: <server version>" while connected,
    // else empty.
    QString GetDBInfo() const;

private:
    TDBObjectFactory *m_factory;
};
