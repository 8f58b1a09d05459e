#pragma once

#include "engine/TargetValueChecker.h"

// SQLite stores any value in any column: only NOT NULL and unique keys
// refuse a row.
class TSqliteValueChecker : public TTargetValueChecker
{
protected:
    bool EnforcesDeclaredTypes() const override { return false; }
};
