#include "engine/DataReader.h"

QString TDataReader::GetPositionText() const
{
    return QStringLiteral(" Row ") + QString::number(GetRowNumber());
}

QString TDataReader::GetDescription() const
{
    return QStringLiteral("DataReader class ") + ClassName() + QStringLiteral("\r\n Desc: ") + GetSourceDescription();
}

void TDataReader::OpenFirst(int)
{
    Open();
}
