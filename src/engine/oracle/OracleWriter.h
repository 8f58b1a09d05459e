#pragma once

#include "engine/UniDBWriter.h"

// The Oracle writer: refuses targets with BFILE columns, whose values live
// outside the database and cannot be written through a statement.
class TOracleWriter : public TUniDBWriter
{
protected:
    void CheckTarget() override;
};
