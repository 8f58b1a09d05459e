#pragma once

#include "app/DBConvertApp.h"

// A database-to-database program: its session kinds and its windowed run.
class TDBToDB : public TDBConvertApp
{
public:
    void RunWindowed() override;
    void CreateSessionObjectFactory() override;
    bool UseStandardDateTimeText() const override { return true; }

protected:
    TDBToDB() = default;
};
