/*
 * Adds the two logon options to the batch options: they are validated before the file names, and
 * saved into the session file before the batch file is written.
 */
#include "cli/LogonBatchOptions.h"

#include "db/LogonOption.h"

bool TLogonBatchOptions::Validate()
{
    for (TLogonOption *option : {SourceLogonOption, TargetLogonOption}) {
        if (option && !option->Validate()) {
            ErrorMessage = option->LastError;
            return false;
        }
    }
    return TBatchOptions::Validate();
}

void TLogonBatchOptions::CreateBatchFile()
{
    // Saves into the file named by SessionFile, so that name must be set first. An absent side
    // writes no section.
    if (SourceLogonOption)
        SourceLogonOption->SaveToIni(SessionFile, QStringLiteral("SourceDB"));
    if (TargetLogonOption)
        TargetLogonOption->SaveToIni(SessionFile, QStringLiteral("TargetDB"));
    WriteBatchFile();
}
