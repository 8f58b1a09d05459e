#include "formats/FormatClassInit.h"

#include "formats/db2/DB2FormatClassInit.h"
#include "formats/oracle/OracleFormatClassInit.h"
#include "formats/postgres/PostgresFormatClassInit.h"
#include "formats/sqlite/SqliteFormatClassInit.h"

void RegisterFormatClasses()
{
    RegisterDB2FormatClasses();
    RegisterOracleFormatClasses();
    RegisterSqliteFormatClasses();
    RegisterPostgresFormatClasses();
}
