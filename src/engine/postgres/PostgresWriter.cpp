#include "engine/postgres/PostgresWriter.h"
