#pragma once

#include "db/DBDictionary.h"

// Tables, views and the display name through the access layer; the kinds
// add their catalog queries for schemas and the default schema.
class TUniDBDictionary : public TDBDictionary
{
public:
    // user@server:port:database, the parts that are set.
    QString GetDisplayName() const override;
    // Errors of the metadata service reach the caller.
    QStringList GetTables(const QString &schema) override;
    QStringList GetViews(const QString &schema) override;

private:
    QStringList GetTablesOfType(const QString &schema, const QString &tableType);
};
