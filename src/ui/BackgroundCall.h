#pragma once

#include <functional>

class TDbConnection;

// Runs blocking database work on a worker thread while the window thread
// keeps handling its events, so a long statement leaves the window live.
// Returns when the work is done; an exception of the work is thrown here.
// One work at a time per connection: a second one on a connection that is
// still busy (another window's statement) is refused with an error, since a
// connection serves one statement at a time. The caller keeps the objects the
// work uses untouched meanwhile.
class TBackgroundCall
{
public:
    static void Run(TDbConnection *connection, const std::function<void()> &work);
    // Work that uses no shared connection (a logon opening its own).
    static void Run(const std::function<void()> &work) { Run(nullptr, work); }
    static bool IsBusy(const TDbConnection *connection);
};
