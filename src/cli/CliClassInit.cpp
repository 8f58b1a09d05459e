/*
 * Registers the command-line processor and the batch-file creator under their service names, then
 * the classes of each kind folder.
 */
#include "cli/CliClassInit.h"

#include "app/AppServices.h"
#include "app/RttiUtil.h"
#include "cli/DBConvertCmdLineProcessor.h"
#include "cli/LogonBatchFileCreator.h"

void RegisterCliClasses()
{
    TRttiUtil::RegisterType<TDBConvertCmdLineProcessor>(AppServiceNames::DBConvertCmdLineProcessor);
    TRttiUtil::RegisterType<TLogonBatchFileCreator>(AppServiceNames::LogonBatchFileCreator);
    RegisterCliKindClasses();
}
