#pragma once

#include "app/NameValueList.h"

#include <QString>

// Turns the field type of a result column (ftString, ftInteger, ...) into a
// target type text, for query sources that have no declared types.
class TDataSetFieldTypeMap
{
public:
    TDataSetFieldTypeMap() = default;

    // Selects the table of the kind; a kind without one maps to empty text.
    void SetKind(const QString &kind);
    const QString &KindName() const { return m_kindName; }

    // A field type name ("ftWideString"); names without an entry take the
    // table's "unknown" type.
    QString MapFieldType(const QString &fieldTypeName) const;

    // The table of a kind (any spelling); nullptr when none.
    static const TNameValueList *TableOf(const QString &kind);

private:
    QString m_kindName;
    const TNameValueList *m_currentMap = nullptr;
};
