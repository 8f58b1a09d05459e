/*
 * Builds a database kind's table creator through the object factory's lookup under the role
 * "TableCreator".
 */
#include "schema/TableCreatorFactory.h"

#include "db/DBObjectFactory.h"
#include "schema/TableCreator.h"

std::unique_ptr<TTableCreator> TTableCreatorFactory::CreateTableCreator(const QString &kind)
{
    return TDBObjectFactory::CreateRoleObject<TTableCreator>(kind, QStringLiteral("TableCreator"));
}
