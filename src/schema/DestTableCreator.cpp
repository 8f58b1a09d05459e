/*
 * Wires a create-table command to a helper and a kind-specific table creator, then opens the
 * command's dialog pre-filled from the conversion's source. SetSourceOptions must be called before
 * Execute. A table source is mapped as a whole description into the target kind. Any other source
 * supplies its field type list, which the helper maps before the dialog shows it.
 */
#include "schema/DestTableCreator.h"

#include "app/AppException.h"
#include "db/DBObjectFactory.h"
#include "db/TableInfo.h"
#include "schema/CreateTableCommand.h"
#include "schema/DestTableSource.h"
#include "schema/TableCreateHelper.h"
#include "schema/TableCreator.h"
#include "schema/TableCreatorFactory.h"
#include "schema/TableInfoMapper.h"

TDestTableCreator::TDestTableCreator(const QString &kindName, TDBDictionary *dictionary, TSqlExecutor *executor)
    : m_kindName(kindName), m_command(std::make_unique<TCreateTableCommand>()),
      m_helper(std::make_unique<TTableCreateHelper>()), m_creator(TTableCreatorFactory::CreateTableCreator(kindName))
{
    // The command only borrows the helper and the creator; both stay owned by this object.
    m_creator->SetSqlExecutor(executor);
    m_command->SetDictionary(dictionary);
    m_command->SetHelper(m_helper.get());
    m_command->SetCreator(m_creator.get());
}

TDestTableCreator::TDestTableCreator(TDBObjectFactory *destFactory)
    : TDestTableCreator(destFactory->GetKindName(), destFactory->GetDictionary(), destFactory->GetSqlExecutor())
{
}

TDestTableCreator::~TDestTableCreator() = default;

bool TDestTableCreator::Execute()
{
    if (!m_sourceOptions)
        throw AppException(QStringLiteral("TDestTableCreator.Execute, no source to create the table from."));
    TDestTableSource &source = *m_sourceOptions;
    if (source.IsTableSource()) {
        TTableInfoMapper mapper(source.SourceDictionary());
        const std::unique_ptr<TTableInfo> info = mapper.Map(source.SourceKindName(), source.SourceSchema(),
                                                            source.DefaultDestName(), Schema, m_kindName,
                                                            source.SourceTable());
        return m_command->ShowForTableInfo(*info);
    }
    m_helper->Schema = Schema;
    m_helper->TableName = source.DefaultDestName();
    m_helper->MapFieldTypes(source.PrepareFieldList(), m_kindName);
    return m_command->ShowForFields();
}

QString TDestTableCreator::GetTableName() const
{
    return m_command->GetTableName();
}
