#pragma once

#include <QString>

// One column as the DDL generator handles it, filled from a table description.
struct TFieldInfo
{
    QString Name;
    QString FieldType;
    bool NotNull = false;
    bool IsPrimaryKey = false;
    bool IsIdentity = false;
    QString DefaultValue; // trimmed
};
