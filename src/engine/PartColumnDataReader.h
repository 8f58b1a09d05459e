#pragma once

#include "engine/FilterDataReader.h"

#include <QStringList>
#include <vector>

// Exposes a subset of the inner reader's columns in a given order. The map
// holds the decimal index of an inner column per exposed column.
class TPartColumnDataReader : public TFilterDataReader
{
public:
    // An entry that is not a column index of the inner reader raises when
    // the column is read.
    TPartColumnDataReader(TDataReader *inner, const QStringList &columnMap);

    const QStringList &ColumnMap() const { return m_columnMap; }

    QString GetFieldName(int index) const override { return Inner()->GetFieldName(InnerIndex(index)); }
    QString GetValue(int index) override { return Inner()->GetValue(InnerIndex(index)); }
    QString FilteredValue(int index) override { return Inner()->FilteredValue(InnerIndex(index)); }
    std::shared_ptr<const TDbLargeValue> GetLargeValue(int index) override { return Inner()->GetLargeValue(InnerIndex(index)); }
    int GetFieldCount() const override { return static_cast<int>(m_columnMap.size()); }

private:
    int InnerIndex(int index) const;

    QStringList m_columnMap;
    std::vector<int> m_innerIndexes;
};
