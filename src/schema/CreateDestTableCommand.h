#pragma once

#include "db/TableInfo.h"

#include <QString>
#include <QStringList>
#include <memory>

class TDBDictionary;
class TDBObjectFactory;
class TSqlExecutor;
class TTableCreator;

// Creates a missing target table without any dialog (many-to-many runs):
// from a source table's description, or from a name=type field list. Index
// statements of a table made from a source table wait for CreateIndexes,
// which runs after the item's rows are loaded.
class TCreateDestTableCommand
{
public:
    // The target side's kind and SQL executor, and the source side's
    // dictionary (source tables are read through it); not owned.
    TCreateDestTableCommand(const QString &destKind, TSqlExecutor *executor, TDBDictionary *sourceDictionary);
    // The target side's factory; source tables are read through the
    // application's source factory.
    explicit TCreateDestTableCommand(TDBObjectFactory *destFactory);
    ~TCreateDestTableCommand();
    TCreateDestTableCommand(const TCreateDestTableCommand &) = delete;
    TCreateDestTableCommand &operator=(const TCreateDestTableCommand &) = delete;

    TTableCreator *Creator() const { return m_creator.get(); }

    // createdName: the name the conversion writes to.
    void CreateFromSourceTable(const QString &sourceKind, const QString &sourceSchema, QString &createdName,
                               const QString &destTable, const QString &destSchema, const QString &destKind,
                               const QString &sourceTable);
    // Index statements that fail are logged and counted (the answer); the
    // table and its rows stay.
    int CreateIndexes();
    // fields: "name=type" lines or plain names (which take the default type).
    void CreateFromFieldList(const QString &schema, const QString &tableName, QString &createdName,
                             const QStringList &fields);

    // The tables the two above would create (see
    // TTableCreator::PlannedTableWithoutIndexes); nothing is run.
    TTableInfo PlanFromSourceTable(const QString &sourceKind, const QString &sourceSchema, const QString &destTable,
                                   const QString &destSchema, const QString &destKind, const QString &sourceTable);
    TTableInfo PlanFromFieldList(const QString &schema, const QString &tableName, const QStringList &fields);

private:
    TTableInfo FieldListInfo(const QString &schema, const QString &tableName, const QStringList &fields) const;

    TDBDictionary *m_sourceDictionary;
    std::unique_ptr<TTableCreator> m_creator;
};
