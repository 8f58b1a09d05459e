#pragma once

#include "engine/DataReader.h"

#include <QStringList>

// A reader over a database table or query: what to read, how to describe
// it, where its rejected rows go.
class TDBReader : public TDataReader
{
public:
    void SetItemType(const QString &type) { ItemType = type; }
    const QString &GetItemType() const { return ItemType; }
    void SetSqlText(const QString &sql) { SqlText = sql; }
    const QString &GetSqlText() const { return SqlText; }
    void SetSchemaName(const QString &schema) { SchemaName = schema; }
    const QString &GetSchemaName() const { return SchemaName; }
    void SetTableName(const QString &table) { TableName = table; }
    const QString &GetTableName() const { return TableName; }
    // The result columns, filled at the first open and kept until Close.
    const QStringList &GetFieldNames() const { return FieldNames; }

    virtual void SetFetchRows(int rows) = 0;
    virtual int GetFetchRows() const = 0;

    qint64 GetRecordCount() const override { return RecordCount; }
    int GetFieldCount() const override { return static_cast<int>(FieldNames.size()); }
    // The count is taken before the rows are read: it drives progress, and
    // the loop reads until the cursor ends, so a count that failed or went
    // stale never cuts the source short.
    bool IgnoresRowCount() const override { return true; }
    QString GetSourceDescription() const override;
    // The documents folder + "/Lumenbridge/" (created when missing) + the
    // lower-cased table name made safe for a file name + "_bad.csv".
    QString GetBadFileName() const override;

protected:
    QString ItemType;
    QString SqlText;
    QString SchemaName;
    QString TableName;
    qint64 RecordCount = 0;
    QStringList FieldNames;
};
