#pragma once

#include "app/AppServices.h"
#include "app/RttiUtil.h"
#include "db/DBLogonFormInterface.h"
#include "db/KindNameUtil.h"

#include <QString>
#include <memory>

class TDBDictionary;
class TDBHelper;
class TDBLogon;
class TDBLogonOption;
class TDbConnection;
class TSqlExecutor;
class TUniConnection;
class TUniSqlExecutor;

// Everything that differs between database kinds on the connection side. An
// instance serves one side: it owns the side's logon, data dictionary and SQL
// executor. Its class operations create the kind's objects by role: the
// class "T" + kind + role of unit "U" + kind + role (see
// QualifiedRoleClassName), so adding a kind means adding classes, not code
// here.
class TDBObjectFactory : public IAppDBObjectFactory
{
public:
    // For name-based creation; InitForKind binds the factory to its kind.
    TDBObjectFactory();
    explicit TDBObjectFactory(const QString &kindName);
    ~TDBObjectFactory() override;
    TDBObjectFactory(const TDBObjectFactory &) = delete;
    TDBObjectFactory &operator=(const TDBObjectFactory &) = delete;

    // Creates the logon (with its connection and option), then the
    // dictionary and the executor on the logon's connection. Either all of
    // them are made or, on an error, none is kept. A factory is bound once.
    void InitForKind(const QString &kindName) override;

    virtual QString GetKindName() const { return m_kindName; }
    virtual TDBDictionary *GetDictionary() const { return m_dictionary.get(); }
    virtual TDBLogon *GetLogon() const { return m_logon.get(); }
    virtual TSqlExecutor *GetSqlExecutor() const;
    // The logon's connection; null before InitForKind.
    TUniConnection *GetConnection() const;

    // What the application asks of a side.
    QString KindName() const override { return GetKindName(); }
    // The provider name of the side's connection ("DB2", "Oracle").
    QString KindDescription() const override;
    bool IsConnected() const override;
    // The server's version text while connected, else empty.
    QString ServerVersion() const override;
    TObject *LogonOption() const override;
    TObject *Connection() const override;

    // A new connection of the kind: login prompt off, provider name
    // ProviderNameForKind(CanonicalKindName(kind)).
    static std::unique_ptr<TUniConnection> CreateConnection(const QString &kind);
    // The dictionary of the connection's provider, bound to the connection.
    static std::unique_ptr<TDBDictionary> CreateDictionary(TDbConnection *connection);
    static std::unique_ptr<TUniSqlExecutor> CreateSqlExecutor(TDbConnection *connection);
    static std::unique_ptr<TDBHelper> CreateDBHelper(const QString &kind);
    // The kind's logon dialog, created as a component with no owner; a class
    // that is not a logon dialog raises "Cast Error: TComponent to
    // TDBLogonForm, Real type: " + its class.
    static std::unique_ptr<IDBLogonForm> CreateLogonForm(const QString &kind);
    static std::unique_ptr<TDBLogonOption> CreateDBLogonOption(const QString &kind);
    static std::unique_ptr<TDBLogon> CreateLogon(const QString &kind);

    // The object of a role for a kind, checked against the role's base class
    // T: an unknown class raises "Can not find class type: " + the name, a
    // class of another kind "Cast Error: TObject to " + T + ", Real type: " +
    // its class. Roles whose base class lives in a higher layer (the table
    // creator) are created through this from there.
    template <class T>
    static std::unique_ptr<T> CreateRoleObject(const QString &kind, const QString &role)
    {
        return TRttiUtil::CreateAs<T>(QualifiedRoleClassName(kind, role));
    }

private:
    QString m_kindName;
    std::unique_ptr<TDBLogon> m_logon;
    std::unique_ptr<TDBDictionary> m_dictionary;
    std::unique_ptr<TUniSqlExecutor> m_sqlExecutor;
};
