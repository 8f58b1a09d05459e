#include "app/AppException.h"

AppException::AppException(const QString &message)
    : m_message(message), m_utf8(message.toStdString())
{
}

AppException AppException::withContext(const QString &context, const QString &innerMessage)
{
    return AppException(context + QStringLiteral("\r\n") + innerMessage);
}
