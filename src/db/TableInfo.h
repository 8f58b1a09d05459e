#pragma once

#include "db/NameValueList.h"

#include <QString>
#include <QStringList>

// The declared structure of one table: columns with their type texts, flags,
// defaults, and indexes. The dictionary reads it from a live table, the type
// mapper turns a source description into a target one, and the DDL generator
// and the create-table dialog consume it.
//
// Flag lists hold "-1"/"0" (or "true"/"false"); a missing entry reads false.
// Uniqueness holds "UNIQUE"/"NON_UNIQUE" per index name; column names are
// entered there too (with "No"/"no"), which consumers ignore.
class TTableInfo
{
public:
    QString Schema;
    QString Table;
    QStringList FieldNames;
    TNameValueList FieldTypes;
    TNameValueList NotNull;
    TNameValueList PrimaryKey;
    TNameValueList Identity;
    TNameValueList Defaults;
    TNameValueList IndexColumns;
    TNameValueList Uniqueness;

    bool IsNotNull(const QString &field) const { return NotNull.BoolValue(field); }
    bool IsPrimaryKey(const QString &field) const { return PrimaryKey.BoolValue(field); }
    bool IsIdentity(const QString &field) const { return Identity.BoolValue(field); }

    // Index names are the Uniqueness entries whose value is an index
    // uniqueness; the column entries ("No") are not indexes.
    static bool IsUniqueIndexValue(const QString &uniqueness) { return uniqueness == QLatin1String("UNIQUE"); }
};
