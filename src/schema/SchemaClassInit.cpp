#include "schema/SchemaClassInit.h"

#include "schema/db2/DB2SchemaClassInit.h"
#include "schema/oracle/OracleSchemaClassInit.h"
#include "schema/postgres/PostgresSchemaClassInit.h"
#include "schema/sqlite/SqliteSchemaClassInit.h"
#include "schema/mysql/MysqlSchemaClassInit.h"
#include "schema/mssql/MsSqlSchemaClassInit.h"
#include "schema/access/AccessSchemaClassInit.h"
#include "schema/dbf/DBFSchemaClassInit.h"

void RegisterSchemaClasses()
{
    RegisterDB2SchemaClasses();
    RegisterOracleSchemaClasses();
    RegisterPostgresSchemaClasses();
    RegisterSqliteSchemaClasses();
    RegisterMysqlSchemaClasses();
    RegisterMsSqlSchemaClasses();
    RegisterAccessSchemaClasses();
    RegisterDBFSchemaClasses();
}
