#pragma once

#include "app/AppException.h"

#include <QString>

#include <functional>

// The message of the application exception that action raises; an empty text
// when it raises none, so "raised some error" reads !ErrorOf(...).isEmpty().
inline QString ErrorOf(const std::function<void()> &action)
{
    try {
        action();
    } catch (const AppException &error) {
        return error.message();
    }
    return QString();
}
