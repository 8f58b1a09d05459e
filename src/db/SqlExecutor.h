#pragma once

#include <QString>

// Runs statements that are not queries (DDL, user scripts) on one database
// side. Raises the first failing statement's error.
class TSqlExecutor
{
public:
    virtual ~TSqlExecutor() = default;

    virtual bool Execute(const QString &sql) = 0;
};
