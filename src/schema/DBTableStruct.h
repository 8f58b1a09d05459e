#pragma once

#include "db/TableInfo.h"
#include "schema/TableStruct.h"

class TDBDictionary;
class TDBObjectFactory;
class TDbConnection;

// A working structure bound to a database side: it reads its field names,
// result-column types and declared types from that database.
class TDBTableStruct : public TTableStruct
{
public:
    // The side's object factory (not owned): its kind (and with it the date
    // parser), its connection and its dictionary.
    void SetFactory(TDBObjectFactory *factory);
    TDBObjectFactory *Factory() const { return m_factory; }
    // The same from parts, for a side without a factory; not owned.
    void SetDatabase(const QString &kind, TDbConnection *connection, TDBDictionary *dictionary);
    TDbConnection *Connection() const;
    TDBDictionary *Dictionary() const;

    // Names, field types and declared types of Schema.Table. Database errors
    // (a missing table) propagate.
    void FillStruct();
    // Names and field types of the result columns of any query; no row is
    // fetched. Two result columns of the same name raise.
    void FetchFieldNamesAndTypes(const QString &sql);
    // Names, field types and declared types of a table that is not created
    // (a dry run), from the description its creation would give it; nothing
    // is read. Field types follow the declared type names.
    void FillFromPlan(const TTableInfo &planned);
    // The description FillFromPlan took; null after FillStruct.
    const TTableInfo *PlannedTable() const { return m_planned.get(); }

private:
    void RequireDatabase(const char *operation, bool needsDictionary = true) const;

    TDBObjectFactory *m_factory = nullptr;
    TDbConnection *m_connection = nullptr;
    TDBDictionary *m_dictionary = nullptr;
    std::unique_ptr<TTableInfo> m_planned;
};
