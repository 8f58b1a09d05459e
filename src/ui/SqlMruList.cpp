/*
 * Points the inherited recent-file list at its own registry sub-key.
 */
#include "ui/SqlMruList.h"

#include "app/AppSettings.h"

TSqlMruList::TSqlMruList()
{
    SetRegistryKey(TAppSettings::RegistryKey + QStringLiteral("\\SqlFileList"));
}
