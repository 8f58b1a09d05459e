#pragma once

#include "schema/TableStruct.h"

class TDBDictionary;
class TDbConnection;

// A working structure bound to a database side: it reads its field names,
// result-column types and declared types from that database.
class TDBTableStruct : public TTableStruct
{
public:
    // The side's kind, connection and dictionary; not owned. Sets the kind
    // (and with it the date parser).
    void SetDatabase(const QString &kind, TDbConnection *connection, TDBDictionary *dictionary);
    TDbConnection *Connection() const { return m_connection; }
    TDBDictionary *Dictionary() const { return m_dictionary; }

    // Names, field types and declared types of Schema.Table. Database errors
    // (a missing table) propagate.
    void FillStruct();
    // Names and field types of the result columns of any query; no row is
    // fetched. Two result columns of the same name raise.
    void FetchFieldNamesAndTypes(const QString &sql);

private:
    void RequireDatabase(const char *operation) const;

    TDbConnection *m_connection = nullptr;
    TDBDictionary *m_dictionary = nullptr;
};
