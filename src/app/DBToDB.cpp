/*
 * Starts the windowed run through a service created by name, passing the window title. The session
 * object factory is filled through ServiceCreation::CreateIfBuilt.
 */
#include "app/DBToDB.h"

#include "app/AppServices.h"
#include "app/RttiUtil.h"
#include "app/ServiceCreation.h"

void TDBToDB::RunWindowed()
{
    auto windowedRun = TRttiUtil::CreateAs<IAppWindowedRun>(AppServiceNames::WindowedRun);
    windowedRun->RunMainWindow(QStringLiteral("Lumenbridge"));
}

void TDBToDB::CreateSessionObjectFactory()
{
    m_sessionObjectFactory =
        ServiceCreation::CreateIfBuilt<IAppSessionObjectFactory>(AppServiceNames::DBToDBSessionObjectFactory);
}
