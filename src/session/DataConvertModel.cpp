/*
 * Default log description shared by every option group unless overridden.
 */
#include "session/DataConvertModel.h"

QString TDataConvertModel::Describe() const
{
    return QStringLiteral("DataConvertModel class ") + ClassName();
}
