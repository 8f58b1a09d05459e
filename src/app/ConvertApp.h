#pragma once

#include "app/AppServices.h"
#include "app/App.h"


// Adds the conversion services: the session manager, the batch-file creator
// and the source kind. Construction is two-phase: the constructor records
// the instance, AfterConstruction creates the services.
class TConvertApp : public TApp
{
public:
    ~TConvertApp() override;

    // Runs, then frees the instance: the object is gone when Run returns.
    int Run() override;

    virtual void CreateDBFactories() = 0;
    virtual void FreeDBFactories() = 0;
    virtual void CreateSessionObjectFactory() = 0;
    virtual bool UseStandardDateTimeText() const { return false; }
    virtual TObject *GetSourceLogonOption() const = 0;
    virtual TObject *GetDestLogonOption() const = 0;

    const QString &SourceKind() const { return m_sourceKind; }
    IAppSessionManager *SessionManager() const { return m_sessionManager.get(); }
    IAppBatchFileCreator *BatchFileCreator() const { return m_batchFileCreator.get(); }

protected:
    // A second instance is never made: raises SilentAbort when one exists.
    TConvertApp();
    // Creates the services; on failure shows the error report and raises
    // SilentAbort, leaving nothing half-made behind.
    void AfterConstruction();
    // Frees the services in the fixed order: session object factory,
    // database factories, session manager, batch-file creator. Called from
    // the destructor of the class that owns the database factories.
    void DestroyServices();

    QString m_sourceKind;

private:
    void CreateServices();

    std::unique_ptr<IAppSessionManager> m_sessionManager;
    std::unique_ptr<IAppBatchFileCreator> m_batchFileCreator;
    bool m_ownsInstance = false;
};

// The instance; raises "TConvertApp not create." when there is none.
TConvertApp *ConvertAppInstance();
