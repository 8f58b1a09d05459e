/*
 * Fills a TTableStruct either from a live database or from a planned table description. SetFactory
 * and SetDatabase exclude each other: each clears the other's pointers, and Connection and
 * Dictionary read whichever one is set. FillStruct takes declared types from the dictionary, and
 * column names and field types from an empty select. FillFromPlan derives all three from the plan
 * without touching a database. PlannedTable tells callers which of the two filled the structure.
 */
#include "schema/DBTableStruct.h"

#include "app/AppException.h"
#include "app/Log.h"
#include "app/Logger.h"
#include "db/DBDictionary.h"
#include "db/DBObjectFactory.h"
#include "db/KindNameUtil.h"
#include "db/UniConnection.h"
#include "db/access/DbQuery.h"
#include "db/access/sqlite/SqliteDeclaredType.h"

namespace {

// The field type the kind's driver shows for a column of the declared
// type. The names the creators write are the common SQL ones, which
// SQLite's reading of declarations knows; only SQLite's INTEGER is 64 bits
// wide, elsewhere it is 32.
TFieldType PlannedFieldType(const QString &kind, const QString &declared)
{
    // Example: a declared "integer" answers ftInteger outside SQLite. On SQLite, and for every
    // other base name, the parser's field type is used.
    const TSqliteDeclaredType type = TSqliteDeclaredType::parse(declared, false);
    if (CanonicalKindName(kind) != QLatin1String("Sqlite") && type.baseName() == QLatin1String("integer"))
        return ftInteger;
    return type.fieldType();
}

} // namespace

void TDBTableStruct::SetFactory(TDBObjectFactory *factory)
{
    m_factory = factory;
    m_connection = nullptr;
    m_dictionary = nullptr;
    // A null factory leaves an empty kind.
    SetKind(factory ? factory->GetKindName() : QString());
}

void TDBTableStruct::SetDatabase(const QString &kind, TDbConnection *connection, TDBDictionary *dictionary)
{
    m_factory = nullptr;
    m_connection = connection;
    m_dictionary = dictionary;
    SetKind(kind);
}

// Read from the factory at each use: its logon may reconnect.
TDbConnection *TDBTableStruct::Connection() const
{
    return m_factory ? m_factory->GetConnection() : m_connection;
}

TDBDictionary *TDBTableStruct::Dictionary() const
{
    return m_factory ? m_factory->GetDictionary() : m_dictionary;
}

void TDBTableStruct::RequireDatabase(const char *operation, bool needsDictionary) const
{
    // Reading a table's structure needs both the connection and the dictionary; an arbitrary query
    // needs only the connection.
    if (!Connection() || (needsDictionary && !Dictionary()))
        throw AppException(QStringLiteral("TDBTableStruct.") + QLatin1String(operation)
                           + QStringLiteral(", no database to read the structure from."));
}

void TDBTableStruct::FillStruct()
{
    RequireDatabase("FillStruct");
    // Cleared first so that PlannedTable answers null for a structure read from the database.
    m_planned.reset();
    TLogger *logger = TLog::GetLogger();
    logger->Info(QStringLiteral("TDBTableStruct.FillStruct, DBType: ") + Kind());
    // Declared types are set here because FetchFieldNamesAndTypes clears the names and field types
    // but not DBTypes.
    DBTypes = Dictionary()->GetDBFieldTypes(Schema, Table);
    logger->Info(QStringLiteral("TDBTableStruct.FillStruct, GetFieldDBTypes: ") + Schema + QLatin1Char('.') + Table);
    // The false condition yields no rows, while the result still describes every column.
    const QString sql = Dictionary()->SelectAllSql(Schema, Table) + QStringLiteral(" where 1=0");
    FetchFieldNamesAndTypes(sql);
    logger->Info(QStringLiteral("TDBTableStruct.FillStruct, FetchFieldNamesAndTypes: ") + sql);
}

void TDBTableStruct::FillFromPlan(const TTableInfo &planned)
{
    // The plan is copied, so the caller's description may go away afterwards.
    m_planned = std::make_unique<TTableInfo>(planned);
    SourceFieldNames.Clear();
    FieldNames.Clear();
    DataTypes.clear();
    DBTypes.Clear();
    for (const QString &name : planned.FieldNames) {
        const QString declared = planned.FieldTypes.Value(name);
        SourceFieldNames.Append(name);
        FieldNames.Append(name);
        DBTypes.SetValue(name, declared);
        // Source and working names start equal; field types come from the declared text, not from
        // a query.
        DataTypes.insert(name, PlannedFieldType(Kind(), declared));
    }
    TLog::GetLogger()->Info(QStringLiteral("TDBTableStruct.FillFromPlan, a table not created: ") + Schema
                            + QLatin1Char('.') + Table);
}

void TDBTableStruct::FetchFieldNamesAndTypes(const QString &sql)
{
    RequireDatabase("FetchFieldNamesAndTypes", false);
    SourceFieldNames.Clear();
    FieldNames.Clear();
    DataTypes.clear();
    TDbQuery query(Connection());
    // The text is the user's query or a catalog select: nothing to bind.
    query.setParamCheck(false);
    // At most one row is buffered, since the loop reads only column metadata.
    query.setFetchSize(1);
    query.setSql(sql);
    query.open();
    for (int i = 0; i < query.fieldCount(); ++i) {
        const TDbColumn &column = query.field(i);
        // DataTypes is keyed by name, so the second of two same-named columns raises.
        if (DataTypes.contains(column.name))
            throw AppException(QStringLiteral("TDBTableStruct.FetchFieldNamesAndTypes, the result has two columns named \"")
                               + column.name + QStringLiteral("\": ") + sql);
        SourceFieldNames.Append(column.name);
        FieldNames.Append(column.name);
        DataTypes.insert(column.name, column.type);
    }
    query.close();
}
