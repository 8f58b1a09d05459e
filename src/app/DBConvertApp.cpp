/*
 * Derives the source and destination database kinds from the kind pair and creates a database
 * factory for each. It binds a convert factory to each database factory's connection and publishes
 * all four to the global stores. When SourceSharesDestFactory holds, the destination uses the
 * source's database factory, so both convert factories share one connection. It also runs the
 * unattended command-line processor with these factories and adds the server versions of connected
 * sides to the system information.
 */
#include "app/DBConvertApp.h"

#include "app/AppException.h"
#include "app/AppServices.h"
#include "app/DBConvertGlobalStore.h"
#include "app/DBGlobalStore.h"
#include "app/KindNames.h"
#include "app/ServiceCreation.h"
#include "app/StringUtil.h"

TDBConvertApp::~TDBConvertApp()
{
    // Frees the session object factory before the database factories, then releases the instance
    // registration.
    DestroyServices();
}

void TDBConvertApp::InitSourceKind()
{
    // The text that StringUtil::SubStrBefore takes ahead of "To" in the kind pair, normalized,
    // becomes the source kind.
    m_sourceKind = NormalizeKindName(StringUtil::SubStrBefore(KindPair(), QStringLiteral("To")));
}

void TDBConvertApp::InitDestKind()
{
    m_destKind = NormalizeKindName(StringUtil::SubStrAfter(KindPair(), QStringLiteral("To")));
}

std::unique_ptr<IAppDBObjectFactory> TDBConvertApp::CreateDBObjectFactory(const QString &kind)
{
    // No kind means no factory; null is also returned when the factory service is not built.
    if (kind.isEmpty())
        return nullptr;
    auto factory = ServiceCreation::CreateIfBuilt<IAppDBObjectFactory>(AppServiceNames::DBObjectFactory);
    if (factory)
        factory->InitForKind(kind);
    return factory;
}

std::unique_ptr<IAppConvertObjectFactory> TDBConvertApp::CreateConvertObjectFactory(IAppDBObjectFactory *boundTo)
{
    auto factory = ServiceCreation::CreateIfBuilt<IAppConvertObjectFactory>(AppServiceNames::DBConvertObjectFactory);
    // A convert factory is made even without a database factory; it is just left without a
    // connection.
    if (factory && boundTo)
        factory->SetConnection(boundTo->Connection());
    return factory;
}

void TDBConvertApp::CreateDBFactories()
{
    InitSourceKind();
    InitDestKind();
    m_sourceDB = CreateDBObjectFactory(m_sourceKind);
    // With a shared factory m_destDB stays null, and DestDBObjectFactory then answers the source
    // factory.
    if (!SourceSharesDestFactory())
        m_destDB = CreateDBObjectFactory(m_destKind);
    m_sourceConvert = CreateConvertObjectFactory(m_sourceDB.get());
    m_destConvert = CreateConvertObjectFactory(DestDBObjectFactory());

    DBGlobalStore::SetSourceDBObjectFactory(m_sourceDB.get());
    DBGlobalStore::SetDestDBObjectFactory(DestDBObjectFactory());
    DBConvertGlobalStore::SetSourceConvertObjectFactory(m_sourceConvert.get());
    DBConvertGlobalStore::SetDestConvertObjectFactory(m_destConvert.get());
}

void TDBConvertApp::FreeDBFactories()
{
    m_sourceDB.reset();
    m_destDB.reset();
    m_sourceConvert.reset();
    m_destConvert.reset();
}

IAppDBObjectFactory *TDBConvertApp::DestDBObjectFactory() const
{
    return SourceSharesDestFactory() ? m_sourceDB.get() : m_destDB.get();
}

TObject *TDBConvertApp::GetSourceLogonOption() const
{
    return m_sourceDB ? m_sourceDB->LogonOption() : nullptr;
}

TObject *TDBConvertApp::GetDestLogonOption() const
{
    IAppDBObjectFactory *dest = DestDBObjectFactory();
    return dest ? dest->LogonOption() : nullptr;
}

bool TDBConvertApp::RunCommandLine()
{
    auto processor = TRttiUtil::CreateAs<IAppCmdLineProcessor>(AppServiceNames::DBConvertCmdLineProcessor);
    processor->SetFactories(m_sourceDB.get(), DestDBObjectFactory(), m_sourceConvert.get(), m_destConvert.get(),
                            SessionObjectFactory());
    const bool result = processor->Run();
    // TApp::Run returns this code. A std::exception raised by the processor is caught there and
    // becomes Stopped.
    SetExitCode(processor->ExitCode());
    return result;
}

void TDBConvertApp::DBInfo(const IAppDBObjectFactory *factory, QString &info)
{
    info.clear();
    if (factory && factory->IsConnected())
        info = QStringLiteral("DB Type: ") + factory->KindDescription() + QStringLiteral("\r\n")
               + QStringLiteral("Version: ") + factory->ServerVersion();
}

void TDBConvertApp::GetSourceDBInfo(QString &info) const
{
    DBInfo(m_sourceDB.get(), info);
}

void TDBConvertApp::GetDestDBInfo(QString &info) const
{
    DBInfo(DestDBObjectFactory(), info);
}

void TDBConvertApp::GetSystemInfo(QString &info) const
{
    TConvertApp::GetSystemInfo(info);
    // Only connected sides add a line. With a shared factory the same server version is added
    // twice, once under each label.
    if (m_sourceDB && m_sourceDB->IsConnected())
        info += QStringLiteral("\r\nSource DB Version: ") + m_sourceDB->ServerVersion();
    IAppDBObjectFactory *dest = DestDBObjectFactory();
    if (dest && dest->IsConnected())
        info += QStringLiteral("\r\nDest DB Version: ") + dest->ServerVersion();
}

TDBConvertApp *DBConvertAppInstance()
{
    auto *app = dynamic_cast<TDBConvertApp *>(TApp::InstanceOrNull());
    if (!app)
        throw AppException(QStringLiteral("TDBConvertApp not create."));
    return app;
}
