// The DDL generator of a kind by role name, with the errors of the role
// creation for kinds that have none or the wrong class.
#include "app/AppException.h"
#include "app/RttiUtil.h"
#include "db/db2/DB2DBHelper.h"
#include "schema/SchemaClassInit.h"
#include "schema/TableCreator.h"
#include "schema/TableCreatorFactory.h"

#include <gtest/gtest.h>

namespace {

QString CreationError(const QString &kind)
{
    try {
        TTableCreatorFactory::CreateTableCreator(kind);
    } catch (const AppException &e) {
        return e.message();
    }
    return QStringLiteral("created");
}

TEST(TableCreatorFactoryTest, CreatesTheKindsGeneratorOrSaysWhyNot)
{
    RegisterSchemaClasses();
    EXPECT_EQ(TTableCreatorFactory::CreateTableCreator(QStringLiteral("DB2"))->ClassName(), "TDB2TableCreator");
    EXPECT_EQ(TTableCreatorFactory::CreateTableCreator(QStringLiteral("Oracle"))->ClassName(), "TOracleTableCreator");
    EXPECT_EQ(CreationError(QStringLiteral("Informix")),
              "Can not find class type: UInformixTableCreator.TInformixTableCreator");

    TRttiUtil::RegisterType<TDB2DBHelper>(QStringLiteral("UMisfitTableCreator.TMisfitTableCreator"));
    EXPECT_EQ(CreationError(QStringLiteral("Misfit")),
              "Cast Error: TObject to TTableCreator, Real type: TDB2DBHelper");
    TRttiUtil::Unregister(QStringLiteral("UMisfitTableCreator.TMisfitTableCreator"));
}

} // namespace
