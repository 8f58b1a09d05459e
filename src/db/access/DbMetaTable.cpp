/*
 * Supplies the fixed column list of each metadata kind and maps a kind name to its enum. Tables
 * built by addRow keep every row exactly one cell per column.
 */
#include "db/access/DbMetaTable.h"

#include "app/AppException.h"

QStringList TDbMetaTable::standardColumns(TDbMetaKind kind)
{
    switch (kind) {
    case TDbMetaKind::Tables:
        return {"TABLE_CATALOG", "TABLE_SCHEMA", "TABLE_NAME", "TABLE_TYPE"};
    case TDbMetaKind::Columns:
        return {"TABLE_CATALOG", "TABLE_SCHEMA", "TABLE_NAME", "COLUMN_NAME", "POSITION", "DATA_TYPE",
                "DATA_LENGTH", "DATA_PRECISION", "DATA_SCALE", "NULLABLE", "DEFAULT_VALUE"};
    case TDbMetaKind::Indexes:
        return {"TABLE_CATALOG", "TABLE_SCHEMA", "TABLE_NAME", "INDEX_CATALOG", "INDEX_SCHEMA", "INDEX_NAME",
                "UNIQUE"};
    case TDbMetaKind::IndexColumns:
        return {"TABLE_CATALOG", "TABLE_SCHEMA", "TABLE_NAME", "INDEX_CATALOG", "INDEX_SCHEMA", "INDEX_NAME",
                "COLUMN_NAME", "COLUMN_POSITION", "SORT_ORDER"};
    }
    // Reached only for a value outside the four enum cases; it gives an empty column list.
    return {};
}

TDbMetaTable TDbMetaTable::forKind(TDbMetaKind kind)
{
    TDbMetaTable table;
    table.columns = standardColumns(kind);
    return table;
}

TDbMetaKind TDbMetaTable::kindFromName(const QString &name)
{
    // Case and surrounding spaces are ignored: " IndexColumns " and "indexcolumns" both give
    // IndexColumns.
    const QString key = name.trimmed().toLower();
    if (key == QLatin1String("tables"))
        return TDbMetaKind::Tables;
    if (key == QLatin1String("columns"))
        return TDbMetaKind::Columns;
    if (key == QLatin1String("indexes"))
        return TDbMetaKind::Indexes;
    if (key == QLatin1String("indexcolumns"))
        return TDbMetaKind::IndexColumns;
    throw AppException(QStringLiteral("Unknown metadata kind \"%1\" (known: Tables, Columns, Indexes, IndexColumns)")
                           .arg(name));
}

void TDbMetaTable::addRow(std::vector<QVariant> row)
{
    // Short rows are padded with invalid QVariants (NULL) and long rows are cut. This keeps every
    // row at columns.size() cells, which TDbMetaData relies on when it indexes a row by column
    // position.
    row.resize(static_cast<std::size_t>(columns.size()));
    rows.push_back(std::move(row));
}
