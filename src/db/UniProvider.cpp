/*
 * Creates provider components by class name from a kind name, and answers driver questions through
 * the process-wide provider map, keyed by GetProviderName. CreateForKind derives the qualified
 * class name, creates the component through RTTI and hands over ownership only after the cast
 * succeeds.
 */
#include "db/UniProvider.h"

#include "app/Object.h"
#include "app/RttiUtil.h"
#include "db/KindNameUtil.h"
#include "db/access/DbConnection.h"
#include "db/access/DbProviderMap.h"

#include <QMap>

TUniProvider::TUniProvider(QObject *owner) : QObject(owner)
{
}

TUniProvider::~TUniProvider() = default;

QString TUniProvider::GetDriverName() const
{
    return TDbProviderMap::instance().driverFor(GetProviderName());
}

QString TUniProvider::GetOdbcDriverName() const
{
    // Only providers served by the odbc driver have an ODBC driver name; the others give empty
    // text.
    if (GetDriverName() != QLatin1String("odbc"))
        return QString();
    return TDbProviderMap::instance().odbcDriverName(GetProviderName());
}

QString TUniProvider::BuildConnectString(const TDbConnection &connection) const
{
    // The connection's settings are copied and only the provider name is replaced, so the
    // connection itself is not changed.
    TDbConnectionSettings settings = connection.settings();
    settings.providerName = GetProviderName();
    return TDbProviderMap::instance().requestFor(settings).connectString;
}

void TUniProvider::ApplyConfiguredDriver(const QString &configFile) const
{
    TDbProviderMap::instance().loadOdbcDriverNames(configFile);
}

QString TUniProvider::ProviderClassPart(const QString &kind)
{
    static const QMap<QString, QString> spellings = {
        {QStringLiteral("Postgres"), QStringLiteral("PostgreSQL")}, {QStringLiteral("Mysql"), QStringLiteral("MySQL")},
        {QStringLiteral("MsSql"), QStringLiteral("SQLServer")},     {QStringLiteral("Sqlite"), QStringLiteral("SQLite")},
        {QStringLiteral("Dbf"), QStringLiteral("DBF")},
    };
    const QString canonical = CanonicalKindName(kind);
    // Kinds with no special spelling keep their canonical name.
    return spellings.value(canonical, canonical);
}

QString TUniProvider::QualifiedClassName(const QString &kind)
{
    const QString name = ProviderClassPart(kind) + QStringLiteral("UniProvider");
    // For "Postgres" the name is "PostgreSQLUniProvider", and the result is
    // "PostgreSQLUniProvider.TPostgreSQLUniProvider".
    return name + QStringLiteral(".T") + name;
}

std::unique_ptr<TUniProvider> TUniProvider::CreateForKind(const QString &kind)
{
    // The holder owns the component while the cast is checked, so it is deleted when the cast
    // error is thrown.
    std::unique_ptr<QObject> component(TRttiUtil::CreateComponent(QualifiedClassName(kind), nullptr));
    auto *provider = dynamic_cast<TUniProvider *>(component.get());
    if (!provider)
        throw TRttiUtil::CastError(QStringLiteral("TComponent"), QStringLiteral("TUniProvider"),
                                   TObject::ClassNameOf(typeid(*component)));
    // The first holder lets go before the same pointer goes into the returned holder, so the
    // component is owned only once.
    component.release();
    return std::unique_ptr<TUniProvider>(provider);
}
