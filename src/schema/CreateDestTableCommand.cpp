/*
 * Builds a table description from a source table or from a field list, and lends it to the table
 * creator for a single call. Each Create and Plan method points the creator at a local
 * description, and a scope guard sets that pointer back to null when the method returns or throws.
 * So the creator is not left holding a description that has been destroyed. A table made from a
 * source table gets its index statements only when CreateIndexes is called later.
 */
#include "schema/CreateDestTableCommand.h"

#include "db/DBObjectFactory.h"
#include "db/TableInfo.h"
#include "schema/TableCreator.h"
#include "schema/TableCreatorFactory.h"
#include "schema/TableInfoMapper.h"

#include <QScopeGuard>

// The creator is chosen by the target kind and owned here. The executor is handed to it at once,
// so that the create calls can run SQL.
TCreateDestTableCommand::TCreateDestTableCommand(const QString &destKind, TSqlExecutor *executor,
                                                 TDBDictionary *sourceDictionary)
    : m_sourceDictionary(sourceDictionary), m_creator(TTableCreatorFactory::CreateTableCreator(destKind))
{
    m_creator->SetSqlExecutor(executor);
}

// Delegates with a null source dictionary, which is passed as it is to TTableInfoMapper.
TCreateDestTableCommand::TCreateDestTableCommand(TDBObjectFactory *destFactory)
    : TCreateDestTableCommand(destFactory->GetKindName(), destFactory->GetSqlExecutor(), nullptr)
{
}

// Defined here, where TTableCreator is a complete type, so that the unique_ptr can delete it.
TCreateDestTableCommand::~TCreateDestTableCommand() = default;

void TCreateDestTableCommand::CreateFromSourceTable(const QString &sourceKind, const QString &sourceSchema,
                                                    QString &createdName, const QString &destTable,
                                                    const QString &destSchema, const QString &destKind,
                                                    const QString &sourceTable)
{
    TTableInfoMapper mapper(m_sourceDictionary);
    std::unique_ptr<TTableInfo> info = mapper.Map(sourceKind, sourceSchema, destTable, destSchema, destKind, sourceTable);
    m_creator->SetTableInfo(info.get());
    // The index statements are built with the table's; the description itself
    // is not needed again.
    const auto forget = qScopeGuard([this] { m_creator->SetTableInfo(nullptr); });
    // The guard was declared after info, so it runs before info is destroyed, even when this call
    // throws.
    m_creator->CreateTableWithoutIndexes();
    // The name comes from the mapped description, not from destTable as it was given.
    createdName = info->Table;
}

int TCreateDestTableCommand::CreateIndexes()
{
    return m_creator->CreateIndexes();
}

// Splits each line at its first "=": "Price=numeric(10,2)" gives the column Price, cleaned by the
// creator, with the type "numeric(10,2)". "a=b=c" gives column a with type "b=c". A line without
// "=" gets an empty type.
TTableInfo TCreateDestTableCommand::FieldListInfo(const QString &schema, const QString &tableName,
                                                  const QStringList &fields) const
{
    TTableInfo info;
    info.Schema = schema;
    // Both table and column names are cleaned by the target kind's creator.
    info.Table = m_creator->CleanTableName(tableName);
    for (const QString &line : fields) {
        const qsizetype separator = line.indexOf(QLatin1Char('='));
        const QString column = m_creator->CleanFieldName(separator < 0 ? line : line.left(separator));
        info.FieldNames.append(column);
        info.FieldTypes.SetValue(column, separator < 0 ? QString() : line.mid(separator + 1));
        // Every field-list column starts nullable, not a key, not an identity and not unique.
        info.NotNull.SetValue(column, QStringLiteral("false"));
        info.PrimaryKey.SetValue(column, QStringLiteral("false"));
        info.Identity.SetValue(column, QStringLiteral("false"));
        info.Uniqueness.SetValue(column, QStringLiteral("no"));
    }
    return info;
}

void TCreateDestTableCommand::CreateFromFieldList(const QString &schema, const QString &tableName, QString &createdName,
                                                  const QStringList &fields)
{
    TTableInfo info = FieldListInfo(schema, tableName, fields);
    m_creator->SetTableInfo(&info);
    // Declared after info, so it detaches info before info goes out of scope, even when
    // CreateTable throws.
    const auto forget = qScopeGuard([this] { m_creator->SetTableInfo(nullptr); });
    m_creator->CreateTable();
    // This is the cleaned name that FieldListInfo put into the description.
    createdName = info.Table;
}

TTableInfo TCreateDestTableCommand::PlanFromSourceTable(const QString &sourceKind, const QString &sourceSchema,
                                                        const QString &destTable, const QString &destSchema,
                                                        const QString &destKind, const QString &sourceTable)
{
    TTableInfoMapper mapper(m_sourceDictionary);
    std::unique_ptr<TTableInfo> info = mapper.Map(sourceKind, sourceSchema, destTable, destSchema, destKind, sourceTable);
    m_creator->SetTableInfo(info.get());
    const auto forget = qScopeGuard([this] { m_creator->SetTableInfo(nullptr); });
    // The plan is returned by value, so it stays valid after the guard detaches the local
    // description.
    return m_creator->PlannedTableWithoutIndexes();
}

TTableInfo TCreateDestTableCommand::PlanFromFieldList(const QString &schema, const QString &tableName,
                                                      const QStringList &fields)
{
    TTableInfo info = FieldListInfo(schema, tableName, fields);
    m_creator->SetTableInfo(&info);
    const auto forget = qScopeGuard([this] { m_creator->SetTableInfo(nullptr); });
    return m_creator->PlannedTableWithoutIndexes();
}
