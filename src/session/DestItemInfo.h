#pragma once

#include <QString>

// One destination field of a mapping: the field, its date or number format,
// the source text written as NULL, and the per-field flag.
struct TDestItemInfo
{
    QString Name;
    QString Format;
    QString NullIf;
    bool Flag = false;

    bool operator==(const TDestItemInfo &other) const = default;
};
