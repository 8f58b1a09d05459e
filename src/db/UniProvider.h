#pragma once

#include <QObject>
#include <QString>
#include <memory>

class TDbConnection;

// The provider component of a database kind: it names the provider a
// connection of the kind uses and knows how the access layer reaches it
// (driver, ODBC driver name, connection string). Created by name as a
// component with no owner: class TDB2UniProvider of unit DB2UniProvider is
// found under "DB2UniProvider.TDB2UniProvider".
class TUniProvider : public QObject
{
public:
    explicit TUniProvider(QObject *owner = nullptr);
    ~TUniProvider() override;

    // "DB2", "Oracle", "PostgreSQL", ...
    virtual QString GetProviderName() const = 0;

    // The access-layer driver that serves the provider ("odbc", "sqlite").
    QString GetDriverName() const;
    // The name the ODBC driver is registered under; empty for providers that
    // do not go through ODBC.
    QString GetOdbcDriverName() const;
    // The ODBC connection string the connection's properties give (empty
    // for providers that do not go through ODBC). It holds the password.
    QString BuildConnectString(const TDbConnection &connection) const;

    // Applies the ODBC driver names configured in config.ini, section "ODBC",
    // keys provider + "Driver" (for example "DB2Driver"); a missing file or an
    // empty value keeps the name in use. The access layer reads the section.
    void ApplyConfiguredDriver(const QString &configFile) const;

    // The provider's part of the class name: the canonical kind name, with
    // "Postgres", "Mysql", "MsSql", "Sqlite" and "Dbf" spelt as the provider
    // classes are ("PostgreSQL", "MySQL", "SQLServer", "SQLite", "DBF").
    static QString ProviderClassPart(const QString &kind);
    // P + "UniProvider.T" + P + "UniProvider" for that part P.
    static QString QualifiedClassName(const QString &kind);
    // Creates the kind's provider by name. An unknown name raises "Can not
    // find class type: "; a class that is no provider raises "Cast Error:
    // TComponent to TUniProvider, Real type: " + its class.
    static std::unique_ptr<TUniProvider> CreateForKind(const QString &kind);
};
