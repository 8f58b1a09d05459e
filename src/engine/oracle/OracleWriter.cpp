/*
 * Stops the transfer before writing when the target holds a BFILE column, marking the writer
 * aborted first.
 */
#include "engine/oracle/OracleWriter.h"

#include "app/AppException.h"
#include "schema/SqlCreator.h"

void TOracleWriter::CheckTarget()
{
    if (SqlCreator().HasDBType(QStringLiteral("BFILE"))) {
        SetAborted();
        throw AppException(QStringLiteral("BFILE is not supported now."));
    }
}
