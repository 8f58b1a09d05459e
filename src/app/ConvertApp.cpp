/*
 * Two-phase setup of the conversion application. The constructor claims the single instance.
 * AfterConstruction has the derived class create the session and database factories, publishes
 * them to ConvertGlobalStore, and wires the optional batch-file creator and session manager.
 * DestroyServices tears down in a fixed order, and Run deletes the object when it ends.
 */
#include "app/ConvertApp.h"

#include "app/AppException.h"
#include "app/AppServices.h"
#include "app/ConvertGlobalStore.h"
#include "app/ErrorReporter.h"
#include "app/Log.h"
#include "app/Logger.h"
#include "app/ServiceCreation.h"

TConvertApp::TConvertApp()
{
    if (InstanceOrNull())
        throw SilentAbort();
    SetInstance(this);
    m_ownsInstance = true;
}

TConvertApp::~TConvertApp()
{
    // The database factories are freed by the derived class that owns them
    // (through DestroyServices); what is left goes here.
    m_sessionObjectFactory.reset();
    m_sessionManager.reset();
    m_batchFileCreator.reset();
    if (m_ownsInstance && InstanceOrNull() == this)
        SetInstance(nullptr);
}

void TConvertApp::AfterConstruction()
{
    try {
        CreateServices();
    } catch (const SilentAbort &) {
        throw;
    } catch (const std::exception &e) {
        const QString message = QString::fromUtf8(e.what());
        TLog::GetLogger()->Error(message);
        ErrorReporter().ShowErrorReport(ErrorReportText(message));
        throw SilentAbort();
    }
}

void TConvertApp::CreateServices()
{
    CreateSessionObjectFactory();
    CreateDBFactories();
    ConvertGlobalStore::SetSessionObjectFactory(m_sessionObjectFactory.get());
    ConvertGlobalStore::SetUseStandardDateTimeText(UseStandardDateTimeText());

    // The creator and the manager are optional. When a service is not built its pointer stays null
    // and the call that depends on it is skipped.
    m_batchFileCreator = ServiceCreation::CreateIfBuilt<IAppBatchFileCreator>(AppServiceNames::LogonBatchFileCreator);
    if (m_batchFileCreator)
        m_batchFileCreator->SetLogonOptions(GetSourceLogonOption(), GetDestLogonOption());

    m_sessionManager = ServiceCreation::CreateIfBuilt<IAppSessionManager>(AppServiceNames::SessionManager);
    if (m_sessionManager)
        m_sessionManager->SetBatchFileCreator(m_batchFileCreator.get());
}

void TConvertApp::DestroyServices()
{
    m_sessionObjectFactory.reset();
    FreeDBFactories();
    m_sessionManager.reset();
    m_batchFileCreator.reset();
    if (m_ownsInstance && InstanceOrNull() == this)
        SetInstance(nullptr);
}

int TConvertApp::Run()
{
    struct FreeInstance {
        TConvertApp *app;
        // The exit code is taken before this destructor deletes the object, so callers must not
        // touch the instance after Run returns.
        ~FreeInstance() { delete app; }
    } freeInstance{this};
    return TApp::Run();
}

TConvertApp *ConvertAppInstance()
{
    auto *app = dynamic_cast<TConvertApp *>(TApp::InstanceOrNull());
    if (!app)
        throw AppException(QStringLiteral("TConvertApp not create."));
    return app;
}
