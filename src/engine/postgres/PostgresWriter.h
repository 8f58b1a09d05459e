#pragma once

#include "engine/UniDBWriter.h"

// The PostgreSQL writer: rows go through the parameter arrays of the
// generic writer; upserts use the dialect's "on conflict" statement.
class TPostgresWriter : public TUniDBWriter
{
};
