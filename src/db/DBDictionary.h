#pragma once

#include "app/NameValueList.h"
#include "app/Object.h"
#include "db/DBHelper.h"
#include "db/TableInfo.h"

#include <QString>
#include <QStringList>
#include <memory>

class TDbConnection;
class TDbMetaData;
class TDbQuery;

// What a database holds: schemas, tables, views, column names and types,
// and full table descriptions. Bound to one connection; the generic part
// reads the access layer's metadata service, kinds override with their own
// catalog queries. Lists and descriptions returned belong to the caller.
class TDBDictionary : public TObject
{
public:
    TDBDictionary();
    ~TDBDictionary() override;
    TDBDictionary(const TDBDictionary &) = delete;
    TDBDictionary &operator=(const TDBDictionary &) = delete;

    // Stores the connection and creates the dialect helper of its provider.
    void SetConnection(TDbConnection *connection);
    TDbConnection *GetConnection() const { return m_connection; }
    TDBHelper *GetHelper() const { return m_helper.get(); }

    // The schema chosen in the object browser; empty until one is chosen.
    QString CurrentSchema;

    virtual void GetIndexes(const QString &schema, const QString &table, TTableInfo &info);
    virtual void GetConstraints(const QString &schema, const QString &table, TTableInfo &info);
    virtual QString PrepareName(const QString &name) const;
    virtual QString GetDisplayName() const = 0;
    virtual QStringList GetSchemas() = 0;
    virtual QString GetDefaultSchema() = 0;
    virtual QStringList GetTables(const QString &schema) = 0;
    virtual QStringList GetViews(const QString &schema) = 0;
    virtual TNameValueList GetDBFieldTypes(const QString &schema, const QString &table);
    virtual std::unique_ptr<TTableInfo> GetTableInfo(const QString &schema, const QString &table);
    virtual QStringList GetUniqueKeyColumns(const QString &schema, const QString &table);

    QString QualifiedName(const QString &schema, const QString &table) const;
    QString SelectAllSql(const QString &schema, const QString &table) const;
    QString CountSql(const QString &schema, const QString &table) const;
    // Column names of the table in result order; empty when it cannot be read.
    QStringList GetFieldNames(const QString &schema, const QString &table);
    QString GetProviderName() const;
    QString GetDatabaseName() const;
    bool HasSchemas() const;
    bool SupportsRecordCount(const QString &sql) const;

protected:
    TDbConnection &RequireConnection() const;
    TDBHelper &Helper() const;
    // Opens metadata of a kind ("Columns", "Tables", ...) with restrictions
    // given as name, value pairs.
    void OpenMetaData(TDbMetaData &meta, const QString &kind,
                      const QList<QPair<QString, QString>> &restrictions) const;
    void ReadColumns(const QString &schema, const QString &table, TTableInfo &info);
    // The type text of a table description's column from one "Columns"
    // metadata row; kinds whose catalog spells some types its own way
    // override it.
    virtual QString ColumnTypeText(const TDbMetaData &meta) const;
    // A catalog query, opened on the first row. Catalog texts carry no
    // parameters, so a ":" inside a quoted name stays text.
    std::unique_ptr<TDbQuery> OpenCatalogQuery(const QString &sql) const;
    // The values of one column (by name; the first column when the name is
    // empty) of every row, in result order.
    QStringList CatalogColumn(const QString &sql, const QString &column = QString()) const;
    // The index of a result column the caller relies on; a clear error
    // naming the query when the server answered without it.
    int RequireField(const TDbQuery &query, const QString &column) const;
    // A name put between single quotes in a catalog query.
    QString CatalogLiteral(const QString &name) const;

    // Metadata flags come as "1"/"0", "-1" or "true"/"false".
    static bool MetaFlag(const QString &text);

private:
    TDbConnection *m_connection = nullptr;
    std::unique_ptr<TDBHelper> m_helper;
};
