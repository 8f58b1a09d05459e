#pragma once

#include <QString>
#include <exception>
#include <string>

// The one exception class of the program. It carries the English message;
// a layer that adds context builds "context CR LF inner message".
class AppException : public std::exception
{
public:
    explicit AppException(const QString &message);

    const QString &message() const { return m_message; }
    const char *what() const noexcept override { return m_utf8.c_str(); }

    // context + CR LF + inner message
    static AppException withContext(const QString &context, const QString &innerMessage);

private:
    QString m_message;
    std::string m_utf8;
};

// The message of any exception: the English text of an AppException, the
// UTF-8 text of what() otherwise.
QString ExceptionMessage(const std::exception &error);

// Raised to end quietly (a second application instance is already running):
// callers catch it and do nothing.
class SilentAbort : public AppException
{
public:
    SilentAbort() : AppException(QString()) {}
};
