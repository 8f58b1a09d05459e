#pragma once

#include "db/access/FieldType.h"

#include <QString>

// One column of a result set as the driver describes it.
struct TDbColumn
{
    QString name;
    TFieldType type = ftUnknown;
    QString typeName;  // the database's own type name, e.g. "varchar"
    int size = 0;      // declared size: characters for text, bytes for binary, digits for numbers
    int precision = 0; // numeric precision, 0 when not numeric
    int scale = 0;
    bool nullable = true;
};
