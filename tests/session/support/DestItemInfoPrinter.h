#pragma once

#include "session/DestItemInfo.h"

#include <ostream>

// Readable destination fields in assertion messages.
inline void PrintTo(const TDestItemInfo &info, std::ostream *os)
{
    *os << '{' << info.Name.toStdString() << ", " << info.Format.toStdString() << ", " << info.NullIf.toStdString()
        << ", " << (info.Flag ? "flag" : "-") << '}';
}
