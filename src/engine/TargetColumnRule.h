#pragma once

#include <QString>

// What a target column accepts, read from its declared type text
// ("varchar(30)", "VARCHAR2(30 CHAR)", "numeric(12,2)", "smallint",
// "timestamp(6)"): the family of the type, its length or precision and
// scale, and whether it is declared NOT NULL.
struct TTargetColumnRule
{
    enum TFamily { Other, Text, Exact, Integer, DateTime };
    enum TLengthUnit { DefaultUnit, Characters, Bytes };

    QString Name;
    QString DeclaredType;
    TFamily Family = Other;
    // Text: the declared length; 0 when unlimited.
    int Length = 0;
    // The unit written in the declaration ("CHAR"/"BYTE"), if any.
    TLengthUnit Unit = DefaultUnit;
    // Exact numbers: 0 precision when unlimited.
    int Precision = 0;
    int Scale = 0;
    // Integers: the width in bits (16, 32, 64).
    int Bits = 0;
    bool NotNull = false;
    // SQLite's rowid ("INTEGER PRIMARY KEY"): NULL takes the next number,
    // and only whole numbers are stored.
    bool RowId = false;

    // The lower-case type name before any "(": "character varying".
    QString TypeName() const;

    static TTargetColumnRule Parse(const QString &name, const QString &declaredType, bool notNull);
};
