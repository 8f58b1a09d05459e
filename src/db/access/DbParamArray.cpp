/*
 * Stores parameter values column by column, each column a vector of rowCount cells, with a NULL
 * type for each column. Every accessor checks its indexes and throws AppException when one is out
 * of range.
 */
#include "db/access/DbParamArray.h"

#include "app/AppException.h"

TDbParamArray::TDbParamArray(int paramCount, int rowCount)
{
    if (paramCount < 0 || rowCount < 0)
        throw AppException(QStringLiteral("A parameter array needs a non-negative size"));
    // Columns start with ftString as their NULL type.
    m_types.assign(static_cast<std::size_t>(paramCount), ftString);
    m_columns.resize(static_cast<std::size_t>(paramCount));
    resize(rowCount);
}

void TDbParamArray::resize(int rowCount)
{
    if (rowCount < 0)
        throw AppException(QStringLiteral("A parameter array needs a non-negative size"));
    for (std::size_t i = 0; i < m_columns.size(); ++i)
        m_columns[i].resize(static_cast<std::size_t>(rowCount), TDbValue::null(m_types[i]));
    m_rowCount = rowCount;
}

void TDbParamArray::setColumnType(int param, TFieldType type)
{
    checkParam(param);
    const TFieldType old = m_types[static_cast<std::size_t>(param)];
    m_types[static_cast<std::size_t>(param)] = type;
    for (TDbValue &cell : m_columns[static_cast<std::size_t>(param)]) {
        // Only NULL cells that still carry the old type are retyped. Values set explicitly,
        // including NULLs of another type, are kept. For example, changing a column from ftString
        // to ftWideString retypes its default NULLs but leaves a text cell unchanged.
        if (cell.isNull() && cell.type() == old)
            cell = TDbValue::null(type);
    }
}

TFieldType TDbParamArray::columnType(int param) const
{
    checkParam(param);
    return m_types[static_cast<std::size_t>(param)];
}

void TDbParamArray::set(int row, int param, const TDbValue &value)
{
    checkCell(row, param);
    m_columns[static_cast<std::size_t>(param)][static_cast<std::size_t>(row)] = value;
}

const TDbValue &TDbParamArray::value(int row, int param) const
{
    checkCell(row, param);
    return m_columns[static_cast<std::size_t>(param)][static_cast<std::size_t>(row)];
}

const std::vector<TDbValue> &TDbParamArray::column(int param) const
{
    checkParam(param);
    return m_columns[static_cast<std::size_t>(param)];
}

void TDbParamArray::checkParam(int param) const
{
    if (param < 0 || param >= paramCount())
        throw AppException(QStringLiteral("Parameter array has no parameter %1 (%2 parameters)").arg(param).arg(paramCount()));
}

void TDbParamArray::checkCell(int row, int param) const
{
    // Both indexes are checked in one test, so the message names the whole cell and the array's
    // size.
    if (param < 0 || param >= paramCount() || row < 0 || row >= m_rowCount)
        throw AppException(QStringLiteral("Parameter array cell (row %1, parameter %2) out of range (%3 rows, %4 parameters)")
                               .arg(row).arg(param).arg(m_rowCount).arg(paramCount()));
}
