/*
 * Sends each batch as one array execution of the writer's query.
 */
#include "engine/BulkWritePath.h"

#include "db/access/DbQuery.h"

TDbArrayResult TArrayWritePath::Execute(const TDbParamArray &rows)
{
    return m_query.executeArray(rows);
}
