#pragma once

#include "app/AppException.h"
#include "db/SqlExecutor.h"

#include <QStringList>

// Keeps every statement handed to it; answers the configured result, or
// raises the configured error for the statement with that number (from 1).
class RecordingSqlExecutor : public TSqlExecutor
{
public:
    bool Execute(const QString &sql) override
    {
        statements << sql;
        if (failAt == statements.size())
            throw AppException(QStringLiteral("statement failed"));
        return result;
    }

    QStringList statements;
    bool result = true;
    int failAt = 0;
};
