/*
 * Registers the engine's convert object factory, generic reader and generic writer by name with
 * the type registry, then calls on to the format parsers' registration and to each kind folder's.
 */
#include "engine/EngineClassInit.h"

#include "app/AppServices.h"
#include "app/RttiUtil.h"
#include "engine/DBConvertObjectFactory.h"
#include "engine/UniDBReader.h"
#include "engine/UniDBWriter.h"
#include "formats/FormatClassInit.h"

void RegisterEngineClasses()
{
    TRttiUtil::RegisterType<TDBConvertObjectFactory>(AppServiceNames::DBConvertObjectFactory);
    TRttiUtil::RegisterType<TUniDBReader>(QStringLiteral("UUniDBReader.TUniDBReader"));
    TRttiUtil::RegisterType<TUniDBWriter>(QStringLiteral("UUniDBWriter.TUniDBWriter"));
    // The date format parsers are the convert factory's to create.
    RegisterFormatClasses();
    RegisterEngineKindClasses();
}
