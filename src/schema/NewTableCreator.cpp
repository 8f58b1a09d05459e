/*
 * Sets up one create-table command for a database side. The command gets the side's dictionary, a
 * field-type helper and the DDL generator made for the side's kind, all of which live only for one
 * Execute. The command's dialog decides the outcome, and the table name it reports is kept for
 * CreatedTableName.
 */
#include "schema/NewTableCreator.h"

#include "db/DBObjectFactory.h"
#include "schema/CreateTableCommand.h"
#include "schema/TableCreateHelper.h"
#include "schema/TableCreator.h"
#include "schema/TableCreatorFactory.h"

TNewTableCreator::TNewTableCreator(const QString &kind, TDBDictionary *dictionary, TSqlExecutor *executor)
    : m_kind(kind), m_dictionary(dictionary), m_sqlExecutor(executor)
{
}

TNewTableCreator::TNewTableCreator(TDBObjectFactory *factory)
    : TNewTableCreator(factory->GetKindName(), factory->GetDictionary(), factory->GetSqlExecutor())
{
}

bool TNewTableCreator::Execute()
{
    TCreateTableCommand command;
    TTableCreateHelper helper;
    command.SetDictionary(m_dictionary);
    command.SetHelper(&helper);
    // The factory picks the generator by kind, and the executor is what it runs its statements on.
    const std::unique_ptr<TTableCreator> creator = TTableCreatorFactory::CreateTableCreator(m_kind);
    creator->SetSqlExecutor(m_sqlExecutor);
    command.SetCreator(creator.get());
    const bool created = command.ShowForFields();
    m_createdTableName = command.GetTableName();
    return created;
}
