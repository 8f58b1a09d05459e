#pragma once

#include <QMap>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <vector>

// The metadata kinds and the column names each kind answers with. Drivers
// return exactly these columns, in this order; NULL is an invalid QVariant.
//
// "Tables":       TABLE_CATALOG, TABLE_SCHEMA, TABLE_NAME, TABLE_TYPE ("TABLE", "VIEW", ...)
// "Columns":      TABLE_CATALOG, TABLE_SCHEMA, TABLE_NAME, COLUMN_NAME, POSITION (from 1),
//                 DATA_TYPE (the database's type name in lower case), DATA_LENGTH (-1 unbounded),
//                 DATA_PRECISION, DATA_SCALE, NULLABLE (1 or 0), DEFAULT_VALUE
// "Indexes":      TABLE_CATALOG, TABLE_SCHEMA, TABLE_NAME, INDEX_CATALOG, INDEX_SCHEMA,
//                 INDEX_NAME, UNIQUE (1 or 0)
// "IndexColumns": TABLE_CATALOG, TABLE_SCHEMA, TABLE_NAME, INDEX_CATALOG, INDEX_SCHEMA,
//                 INDEX_NAME, COLUMN_NAME, COLUMN_POSITION (from 1), SORT_ORDER ("ASC"/"DESC")
//
// Restrictions use the same column names (TABLE_CATALOG, TABLE_SCHEMA,
// TABLE_NAME, TABLE_TYPE, COLUMN_NAME, INDEX_NAME); values are exact names,
// not patterns. An empty or missing restriction does not restrict.
enum class TDbMetaKind { Tables, Columns, Indexes, IndexColumns };

using TDbRestrictions = QMap<QString, QString>;

// A small materialised result: catalog answers are short and are read by name.
struct TDbMetaTable
{
    QStringList columns;
    std::vector<std::vector<QVariant>> rows;

    static QStringList standardColumns(TDbMetaKind kind);
    static TDbMetaTable forKind(TDbMetaKind kind);
    // The kind named "Tables", "Columns", "Indexes" or "IndexColumns"
    // (case-insensitive); throws for any other name.
    static TDbMetaKind kindFromName(const QString &name);

    void addRow(std::vector<QVariant> row);
};
