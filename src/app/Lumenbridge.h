#pragma once

#include "app/DBToDB.h"

// The program: DB2 as the source and Oracle as the target unless the
// arguments, the session file or config.ini choose other kinds
// (KindPairChoice).
class TLumenbridge : public TDBToDB
{
public:
    // Creates the instance on the first call. Raises SilentAbort when the
    // services could not be created (the error report was shown already).
    static TLumenbridge *GetInstance();

    // "<source>To<target>"; raises AppException naming an unknown kind.
    QString KindPair() const override;

    // Public so that a second construction attempt can be made (and fails
    // silently, leaving the first instance alone).
    TLumenbridge();
};
