#pragma once

#include <QString>

class TDBDictionary;
class TDBObjectFactory;
class TSqlExecutor;

// Creates a brand-new table from the object browser: the create-table
// dialog opens empty for the side's kind.
class TNewTableCreator
{
public:
    // The database side: its kind, dictionary and SQL executor; not owned.
    TNewTableCreator(const QString &kind, TDBDictionary *dictionary, TSqlExecutor *executor);
    explicit TNewTableCreator(TDBObjectFactory *factory);

    // Answers whether the user created a table.
    bool Execute();
    const QString &CreatedTableName() const { return m_createdTableName; }

private:
    QString m_kind;
    TDBDictionary *m_dictionary;
    TSqlExecutor *m_sqlExecutor;
    QString m_createdTableName;
};
