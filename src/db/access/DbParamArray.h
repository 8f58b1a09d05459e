#pragma once

#include "db/access/DbValue.h"

#include <vector>

// Values for executing one prepared statement for many rows at once.
// Columns are the statement's parameters by position; every cell starts as NULL
// of its column's type. Stored column by column, which is how row-array
// binding wants them.
class TDbParamArray
{
public:
    TDbParamArray(int paramCount, int rowCount);

    int paramCount() const { return static_cast<int>(m_columns.size()); }
    int rowCount() const { return m_rowCount; }
    // Keeps the cells of the remaining rows; new rows are NULL.
    void resize(int rowCount);

    // The type NULL cells of this column are bound as (ftString unless set).
    void setColumnType(int param, TFieldType type);
    TFieldType columnType(int param) const;

    void set(int row, int param, const TDbValue &value);
    void setNull(int row, int param) { set(row, param, TDbValue::null(columnType(param))); }
    void setText(int row, int param, const QString &value) { set(row, param, TDbValue::text(value)); }
    void setWideText(int row, int param, const QString &value) { set(row, param, TDbValue::text(value, ftWideString)); }
    void setInt32(int row, int param, qint32 value) { set(row, param, TDbValue::int32(value)); }
    void setInt64(int row, int param, qint64 value) { set(row, param, TDbValue::int64(value)); }
    void setDouble(int row, int param, double value) { set(row, param, TDbValue::float64(value)); }
    void setBool(int row, int param, bool value) { set(row, param, TDbValue::boolean(value)); }
    void setTimestamp(int row, int param, const TDbTimestamp &value, TFieldType type = ftDateTime)
    {
        set(row, param, TDbValue::timestamp(value, type));
    }
    void setBytes(int row, int param, const QByteArray &value) { set(row, param, TDbValue::bytes(value)); }

    const TDbValue &value(int row, int param) const;
    const std::vector<TDbValue> &column(int param) const;

private:
    void checkParam(int param) const;
    void checkCell(int row, int param) const;

    std::vector<TFieldType> m_types;
    std::vector<std::vector<TDbValue>> m_columns;
    int m_rowCount = 0;
};
