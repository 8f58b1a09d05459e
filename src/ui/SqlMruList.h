#pragma once

#include "session/RecentFiles.h"

// The recent SQL files of the SQL window, kept under the program's registry
// key, sub-key "SqlFileList". Records names only.
class TSqlMruList : public TRecentFiles
{
public:
    TSqlMruList();
};
