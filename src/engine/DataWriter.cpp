/*
 * Joins the writer's class name and target description into one text.
 */
#include "engine/DataWriter.h"

QString TDataWriter::DescribeWriter() const
{
    return QStringLiteral("DataWriter class ") + ClassName() + QStringLiteral("\r\n Desc: ") + GetTargetDescription();
}
