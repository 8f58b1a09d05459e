#pragma once

#include "app/AppException.h"

// The target cannot take any more rows (its connection is gone): the item
// ends instead of failing every remaining row one by one.
class TargetUnusableError : public AppException
{
public:
    using AppException::AppException;
};
