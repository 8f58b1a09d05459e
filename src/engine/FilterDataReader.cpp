/*
 * Describes the filter by its class name, then the inner reader's description on the next line.
 */
#include "engine/FilterDataReader.h"

QString TFilterDataReader::GetDescription() const
{
    return QStringLiteral("FilterDataReader class ") + ClassName() + QStringLiteral("\r\n ") + m_inner->GetDescription();
}
