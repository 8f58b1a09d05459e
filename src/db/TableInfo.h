#pragma once

#include "app/NameValueList.h"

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
    QStringList FieldNames;        // column names in table order
    TNameValueList FieldTypes;     // column -> declared type text, e.g. varchar(30)
    TNameValueList NotNull;        // column -> "-1" when declared NOT NULL
    TNameValueList PrimaryKey;     // column -> "-1" for primary-key columns
    TNameValueList Identity;       // column -> "-1" for identity columns
    TNameValueList Defaults;       // column -> default text as the catalog returns it
    TNameValueList IndexColumns;   // index -> its columns joined by "," in key order
    TNameValueList Uniqueness;     // index -> "UNIQUE"/"NON_UNIQUE"; columns -> "No"

    bool IsNotNull(const QString &field) const { return NotNull.BoolValue(field); }
    bool IsPrimaryKey(const QString &field) const { return PrimaryKey.BoolValue(field); }
    bool IsIdentity(const QString &field) const { return Identity.BoolValue(field); }

    // Index names are the Uniqueness entries whose value is an index
    // uniqueness; the column entries ("No") are not indexes.
    static bool IsUniqueIndexValue(const QString &uniqueness) { return uniqueness == QLatin1String("UNIQUE"); }
};
