#include "db/DBClassInit.h"

#include "app/AppServices.h"
#include "app/RttiUtil.h"
#include "db/DBObjectFactory.h"

// Registers the object factory under its service name, then the classes of each kind.
void RegisterDBClasses()
{
    TRttiUtil::RegisterType<TDBObjectFactory>(AppServiceNames::DBObjectFactory);
    RegisterDBKindClasses();
}
