/*
 * Maps each exposed column to an inner column index, parsed once at construction. Every read
 * checks its index and translates it through that table.
 */
#include "engine/PartColumnDataReader.h"

#include "app/AppException.h"

TPartColumnDataReader::TPartColumnDataReader(TDataReader *inner, const QStringList &columnMap)
    : TFilterDataReader(inner), m_columnMap(columnMap)
{
    m_innerIndexes.reserve(columnMap.size());
    for (const QString &entry : columnMap) {
        bool ok = false;
        const int index = entry.trimmed().toInt(&ok);
        // An entry that does not parse, for example "name" or "", is stored as -1. The error is
        // raised only when that column is read, not here.
        m_innerIndexes.push_back(ok ? index : -1);
    }
}

int TPartColumnDataReader::InnerIndex(int index) const
{
    if (index < 0 || index >= static_cast<int>(m_innerIndexes.size()))
        throw AppException(QStringLiteral("Column index out of range: %1").arg(index));
    const int inner = m_innerIndexes[index];
    if (inner < 0)
        throw AppException(QStringLiteral("Column map entry is not a column index: ") + m_columnMap[index]);
    return inner;
}
