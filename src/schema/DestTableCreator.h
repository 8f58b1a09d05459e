#pragma once

#include <QString>
#include <memory>

class TCreateTableCommand;
class TDBDictionary;
class TDBObjectFactory;
class TDestTableSource;
class TSqlExecutor;
class TTableCreateHelper;
class TTableCreator;

// Creates a conversion's target table from its target page: the
// create-table dialog opens pre-filled from the source (a table's mapped
// description, or a query's mapped field types) for the user to confirm.
class TDestTableCreator
{
public:
    // The target side: its kind, dictionary and SQL executor; not owned.
    TDestTableCreator(const QString &kindName, TDBDictionary *dictionary, TSqlExecutor *executor);
    explicit TDestTableCreator(TDBObjectFactory *destFactory);
    ~TDestTableCreator();
    TDestTableCreator(const TDestTableCreator &) = delete;
    TDestTableCreator &operator=(const TDestTableCreator &) = delete;

    QString Schema;

    const QString &KindName() const { return m_kindName; }
    void SetSourceOptions(TDestTableSource *options) { m_sourceOptions = options; }

    // Answers whether the user created the table.
    bool Execute();
    QString GetTableName() const;

private:
    QString m_kindName;
    TDestTableSource *m_sourceOptions = nullptr;
    std::unique_ptr<TCreateTableCommand> m_command;
    std::unique_ptr<TTableCreateHelper> m_helper;
    std::unique_ptr<TTableCreator> m_creator;
};
