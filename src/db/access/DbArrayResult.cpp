/*
 * Counts row statuses and finds the first failed row by a linear scan over status.
 */
#include "db/access/DbArrayResult.h"

#include <algorithm>

int TDbArrayResult::count(TRowStatus which) const
{
    return static_cast<int>(std::count(status.begin(), status.end(), which));
}

int TDbArrayResult::firstFailedRow() const
{
    const auto it = std::find(status.begin(), status.end(), rsFailed);
    return it == status.end() ? -1 : static_cast<int>(it - status.begin());
}
