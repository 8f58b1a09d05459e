#pragma once

#include "app/DBToDB.h"

// The program: DB2 as the source, Oracle as the target.
class TLumenbridge : public TDBToDB
{
public:
    // Creates the instance on the first call. Raises SilentAbort when the
    // services could not be created (the error report was shown already).
    static TLumenbridge *GetInstance();

    QString KindPair() const override { return QStringLiteral("DB2ToOracle"); }

    // Public so that a second construction attempt can be made (and fails
    // silently, leaving the first instance alone).
    TLumenbridge();
};
