/*
 * Builds AppException messages and reads the message of any exception as a QString.
 */
#include "app/AppException.h"

// Keeps a UTF-8 copy so that what() can point into it.
AppException::AppException(const QString &message)
    : m_message(message), m_utf8(message.toStdString())
{
}

AppException AppException::withContext(const QString &context, const QString &innerMessage)
{
    return AppException(context + QStringLiteral("\r\n") + innerMessage);
}

QString ExceptionMessage(const std::exception &error)
{
    if (const auto *app = dynamic_cast<const AppException *>(&error))
        return app->message();
    return QString::fromUtf8(error.what());
}
