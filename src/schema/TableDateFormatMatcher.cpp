/*
 * Answers date questions for a target table from its description; without a description it gives
 * no parser and reports no date fields.
 */
#include "schema/TableDateFormatMatcher.h"

#include "schema/TableStruct.h"

TTableDateFormatMatcher::TTableDateFormatMatcher(TTableStruct *tableStruct) : m_tableStruct(tableStruct) {}

TDateFormatParser *TTableDateFormatMatcher::GetParser() const
{
    return m_tableStruct ? m_tableStruct->DateParser() : nullptr;
}

bool TTableDateFormatMatcher::IsDateField(const QString &fieldName) const
{
    return m_tableStruct && IsDateTimeFieldType(m_tableStruct->DataType(fieldName));
}
