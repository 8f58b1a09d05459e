#pragma once

#include "db/access/FieldType.h"

#include <QString>

// A column's declared type as SQLite keeps it ("varchar(40)", "numeric(12,2)",
// "unsigned big int", or nothing at all) and the field type the layer shows
// for it. SQLite stores any value in any column, so the declaration is all
// there is to go by. Well-known type names map to their field types, other
// names containing "int", "real", "floa", "doub", "blob", "char", "clob" or
// "text" follow SQLite's affinity rules, and anything else is text of any
// length (a memo), since SQLite would store its values as they come.
class TSqliteDeclaredType
{
public:
    // wideText: text columns become ftWideString / ftFixedWideChar / ftWideMemo
    // instead of ftString / ftFixedChar / ftMemo (the "UseUnicode" option).
    static TSqliteDeclaredType parse(const QString &declaration, bool wideText);

    const QString &baseName() const { return m_baseName; } // lower case, without "(...)"
    TFieldType fieldType() const { return m_fieldType; }
    // The first and second number in parentheses, -1 when absent.
    int length() const { return m_length; }
    int scale() const { return m_scale; }
    // Texts and binaries: the declared length, -1 when unbounded.
    bool isTextOrBinary() const;
    bool isNumeric() const { return m_fieldType == ftBCD; }

private:
    void classify(bool wideText);

    QString m_baseName;
    TFieldType m_fieldType = ftUnknown;
    int m_length = -1;
    int m_scale = -1;
};
