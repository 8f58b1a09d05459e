#pragma once

#include "app/NameValueList.h"

#include <QString>
#include <QStringList>

// The declared structure of one table as the data dictionary reads it:
// columns with their type texts, flags, defaults and indexes. A plain data
// holder; the type mapper and the DDL generator read and fill it.
//
// Flag lists hold "-1"/"0" (also "true"/"false") per column name.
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

    bool IsNotNull(const QString &field) const { return FlagValue(NotNull, field); }
    bool IsPrimaryKey(const QString &field) const { return FlagValue(PrimaryKey, field); }
    bool IsIdentity(const QString &field) const { return FlagValue(Identity, field); }

    // A non-zero integer ("-1") or "true" in any case is set; "0", "false",
    // unconvertible text and a missing entry are not.
    static bool FlagValue(const TNameValueList &list, const QString &name);
};
