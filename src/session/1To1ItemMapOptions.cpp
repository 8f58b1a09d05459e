/*
 * Treats any two one-to-one item maps as equal, since they hold no state of their own.
 */
#include "session/1To1ItemMapOptions.h"

bool T1To1ItemMapOptions::Equals(const TDataConvertModel &other) const
{
    return dynamic_cast<const T1To1ItemMapOptions *>(&other) != nullptr;
}
