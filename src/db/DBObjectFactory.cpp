/*
 * Binds one factory to one database kind and creates that kind's objects by role. InitForKind
 * builds the logon first because the dictionary and the SQL executor are both bound to the logon's
 * connection; the static Create operations work without any instance. Until the factory is bound,
 * the application-facing queries answer empty, false or null.
 */
#include "db/DBObjectFactory.h"

#include "app/AppException.h"
#include "db/DBDictionary.h"
#include "db/DBHelper.h"
#include "db/DBLogon.h"
#include "db/DBLogonFormInterface.h"
#include "db/DBLogonOption.h"
#include "db/UniConnection.h"
#include "db/UniProvider.h"
#include "db/UniSqlExecutor.h"

#include <QObject>

TDBObjectFactory::TDBObjectFactory() = default;

TDBObjectFactory::TDBObjectFactory(const QString &kindName)
{
    InitForKind(kindName);
}

TDBObjectFactory::~TDBObjectFactory() = default;

void TDBObjectFactory::InitForKind(const QString &kindName)
{
    if (m_logon)
        throw AppException(QStringLiteral("TDBObjectFactory.InitForKind: the factory is bound to the kind %1 already")
                               .arg(m_kindName));
    // All three are built into locals and moved into the members only after every creation
    // succeeded, so an exception leaves the factory unbound and free to be bound again.
    std::unique_ptr<TDBLogon> logon = CreateLogon(kindName);
    std::unique_ptr<TDBDictionary> dictionary = CreateDictionary(&logon->GetConnection());
    std::unique_ptr<TUniSqlExecutor> sqlExecutor = CreateSqlExecutor(&logon->GetConnection());
    m_kindName = kindName;
    // Members are destroyed in reverse order of declaration, so the executor and the dictionary go
    // before the logon whose connection they use.
    m_logon = std::move(logon);
    m_dictionary = std::move(dictionary);
    m_sqlExecutor = std::move(sqlExecutor);
}

TSqlExecutor *TDBObjectFactory::GetSqlExecutor() const
{
    return m_sqlExecutor.get();
}

TUniConnection *TDBObjectFactory::GetConnection() const
{
    return m_logon ? &m_logon->GetConnection() : nullptr;
}

QString TDBObjectFactory::KindDescription() const
{
    return m_logon ? m_logon->GetConnection().providerName() : QString();
}

bool TDBObjectFactory::IsConnected() const
{
    return m_logon && m_logon->IsConnected();
}

QString TDBObjectFactory::ServerVersion() const
{
    if (!IsConnected())
        return QString();
    try {
        return m_logon->GetConnection().serverVersion();
    } catch (const AppException &) {
        // Asked for error reports and system information: a link lost since
        // the last statement must not raise a second error there.
        return QString();
    }
}

TObject *TDBObjectFactory::LogonOption() const
{
    return m_logon ? m_logon->GetLogonOption() : nullptr;
}

TObject *TDBObjectFactory::Connection() const
{
    return GetConnection();
}

std::unique_ptr<TUniConnection> TDBObjectFactory::CreateConnection(const QString &kind)
{
    auto connection = std::make_unique<TUniConnection>();
    connection->setLoginPrompt(false);
    // Canonicalised first, so kind "PostgreSQL" becomes "Postgres" and then gets the provider name
    // "PostgreSQL" back.
    connection->setProviderName(ProviderNameForKind(CanonicalKindName(kind)));
    return connection;
}

std::unique_ptr<TDBDictionary> TDBObjectFactory::CreateDictionary(TDbConnection *connection)
{
    if (!connection)
        throw AppException(QStringLiteral("TDBObjectFactory.CreateDictionary: no connection"));
    // The class is chosen from the connection's provider name: "SQL Server" yields the key
    // "UMsSqlDBDictionary.TMsSqlDBDictionary".
    auto dictionary = CreateRoleObject<TDBDictionary>(connection->providerName(), QStringLiteral("DBDictionary"));
    dictionary->SetConnection(connection);
    return dictionary;
}

std::unique_ptr<TUniSqlExecutor> TDBObjectFactory::CreateSqlExecutor(TDbConnection *connection)
{
    auto executor = std::make_unique<TUniSqlExecutor>();
    executor->SetConnection(connection);
    return executor;
}

std::unique_ptr<TDBHelper> TDBObjectFactory::CreateDBHelper(const QString &kind)
{
    return CreateRoleObject<TDBHelper>(kind, QStringLiteral("DBHelper"));
}

std::unique_ptr<IDBLogonForm> TDBObjectFactory::CreateLogonForm(const QString &kind)
{
    std::unique_ptr<QObject> component(
        TRttiUtil::CreateComponent(QualifiedRoleClassName(kind, QStringLiteral("LogonForm")), nullptr));
    // The unique_ptr keeps the component until the cast succeeds, so a wrong class is destroyed
    // when the error is raised; after release the component is deleted through IDBLogonForm's
    // virtual destructor.
    auto *form = dynamic_cast<IDBLogonForm *>(component.get());
    if (!form)
        throw TRttiUtil::CastError(QStringLiteral("TComponent"), QStringLiteral("TDBLogonForm"),
                                   TObject::ClassNameOf(typeid(*component)));
    component.release();
    return std::unique_ptr<IDBLogonForm>(form);
}

std::unique_ptr<TDBLogonOption> TDBObjectFactory::CreateDBLogonOption(const QString &kind)
{
    return CreateRoleObject<TDBLogonOption>(kind, QStringLiteral("DBLogonOption"));
}

std::unique_ptr<TDBLogon> TDBObjectFactory::CreateLogon(const QString &kind)
{
    return std::make_unique<TDBLogon>(kind);
}
