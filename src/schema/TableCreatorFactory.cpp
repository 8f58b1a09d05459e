#include "schema/TableCreatorFactory.h"

#include "app/RttiUtil.h"
#include "db/KindNameUtil.h"
#include "schema/TableCreator.h"

std::unique_ptr<TTableCreator> CreateTableCreatorForKind(const QString &kind, TSqlExecutor *executor)
{
    auto creator = TRttiUtil::CreateAs<TTableCreator>(QualifiedRoleClassName(kind, QStringLiteral("TableCreator")));
    creator->SetSqlExecutor(executor);
    return creator;
}
