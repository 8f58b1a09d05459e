#pragma once

#include <functional>

// Runs blocking database work on a worker thread while the window thread
// keeps handling its events, so a long statement leaves the window live.
// Returns when the work is done; an exception of the work is thrown here.
// The caller keeps the objects the work uses untouched meanwhile (the work
// is the only user of its connection while it runs).
class TBackgroundCall
{
public:
    static void Run(const std::function<void()> &work);
};
