#pragma once

#include "cli/BatchOptions.h"

class TLogonOption;

// A batch file that logs on from the session file: creating it stores the
// source and target logon settings (passwords encrypted) as the sections
// "SourceDB" and "TargetDB" of the session file.
class TLogonBatchOptions : public TBatchOptions
{
public:
    // Not owned; either may be absent.
    TLogonOption *SourceLogonOption = nullptr;
    TLogonOption *TargetLogonOption = nullptr;

    // The logon options' own checks first (their LastError becomes
    // ErrorMessage), then the file names.
    bool Validate() override;
    void CreateBatchFile() override;
};
