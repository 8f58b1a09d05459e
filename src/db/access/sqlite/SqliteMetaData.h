#pragma once

#include "db/access/DbMetaTable.h"

#include <QString>
#include <QVariant>
#include <vector>

struct sqlite3;

// The metadata kinds of the access layer, read from SQLite's schema table
// and its table_info, index_list and index_xinfo pragmas.
//
// Every attached database is a schema ("main", "temp", attached names); its
// catalog is its file (NULL for temporary and in-memory databases), and a
// TABLE_CATALOG restriction naming the file matches as well when spelled
// as an absolute path. Names compare without case, as SQLite compares them.
// A rowid primary key ("integer primary key") has no index in SQLite; it is
// reported as a unique index named "sqlite_pk_" + table name, so that key
// columns are found the same way for every table.
class TSqliteMetaData
{
public:
    // mainFileName: the database file as the connection was given it.
    TSqliteMetaData(sqlite3 *db, const QString &mainFileName, bool wideText);

    TDbMetaTable read(TDbMetaKind kind, const TDbRestrictions &restrictions);

private:
    struct TSchema
    {
        QString name;
        QVariant catalog;
    };
    struct TTable
    {
        const TSchema *schema;
        QString name;
        QString type; // "TABLE" or "VIEW"
    };
    struct TIndex
    {
        QString name;
        bool unique = false;
        QString rowidKeyColumn; // set for the index that stands for a rowid key
    };

    using TRows = std::vector<std::vector<QVariant>>;

    TRows select(const char *sql, const QStringList &binds) const;
    void loadSchemas();
    std::vector<TTable> tables() const;
    std::vector<TIndex> indexes(const TTable &table) const;

    void addTables(TDbMetaTable &result) const;
    void addColumns(TDbMetaTable &result) const;
    void addIndexes(TDbMetaTable &result) const;
    void addIndexColumns(TDbMetaTable &result) const;

    bool matches(const char *restriction, const QString &value) const;
    bool catalogMatches(const TSchema &schema) const;

    sqlite3 *m_db;
    QString m_mainFileName;
    bool m_wideText;
    TDbRestrictions m_restrictions;
    std::vector<TSchema> m_schemas;
};
