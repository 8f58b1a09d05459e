#pragma once

#include <QString>

// Access to the debug memory log: everything logged to "Global" during the
// process, kept to about the last 512 K characters.
class TDebugHelper
{
public:
    static constexpr int MaxSize = 524288;

    static QString GetLogText();
    static void ClearLog();
};
