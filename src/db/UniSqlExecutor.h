#pragma once

#include "db/SqlExecutor.h"

#include <memory>

class TDbConnection;
class TDbScript;

// Runs a whole script (statements separated by ";" or "/" lines) through the
// access layer's script runner. The first failing statement stops the run;
// its error leaves Execute and the statements after it are not run.
class TUniSqlExecutor : public TSqlExecutor
{
public:
    TUniSqlExecutor();
    ~TUniSqlExecutor() override;
    TUniSqlExecutor(const TUniSqlExecutor &) = delete;
    TUniSqlExecutor &operator=(const TUniSqlExecutor &) = delete;

    void SetConnection(TDbConnection *connection) { m_connection = connection; }
    TDbConnection *GetConnection() const { return m_connection; }

    bool Execute(const QString &sql) override;
    bool Succeeded() const { return m_succeeded; }

private:
    void ReopenFileDatabase();

    std::unique_ptr<TDbScript> m_script;
    TDbConnection *m_connection = nullptr;
    bool m_succeeded = false;
};
