/*
 * Registers the session object factory and the session manager under their service names, then
 * every session kind's classes.
 */
#include "session/SessionClassInit.h"

#include "app/AppServices.h"
#include "app/RttiUtil.h"
#include "session/DBToDBSessionObjectFactory.h"
#include "session/SessionManager.h"

void RegisterSessionClasses()
{
    TRttiUtil::RegisterType<TDBToDBSessionObjectFactory>(AppServiceNames::DBToDBSessionObjectFactory);
    TRttiUtil::RegisterType<TSessionManager>(AppServiceNames::SessionManager);
    RegisterSessionKindClasses();
}
