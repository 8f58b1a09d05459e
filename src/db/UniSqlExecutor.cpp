/*
 * Runs a script on the set connection through one reused script runner and reports whether every
 * statement succeeded. The error handler clears the success flag and tells the runner to fail.
 */
#include "db/UniSqlExecutor.h"

#include "app/AppException.h"
#include "app/Log.h"
#include "app/Logger.h"
#include "db/access/DbConnection.h"
#include "db/access/DbScript.h"

TUniSqlExecutor::TUniSqlExecutor() : m_script(std::make_unique<TDbScript>()) {}

TUniSqlExecutor::~TUniSqlExecutor() = default;

bool TUniSqlExecutor::Execute(const QString &sql)
{
    TLog::GetLogger()->Debug(sql);
    if (!m_connection)
        throw AppException(QStringLiteral("TUniSqlExecutor.Execute: no connection"));
    // The flag is reset on each call; the handler set below clears it on an error and returns
    // eaFail.
    m_succeeded = true;
    m_script->setConnection(m_connection);
    m_script->setSql(sql);
    m_script->setOnError([this](const TSqlScriptSplitter::TStatement &, const DbException &) {
        m_succeeded = false;
        return TDbScript::eaFail;
    });
    m_script->execute();
    // The reopen runs after the script and only acts for the DBF provider.
    ReopenFileDatabase();
    return m_succeeded;
}

void TUniSqlExecutor::ReopenFileDatabase()
{
    // File databases show the changes of a script only after reopening.
    if (m_connection->providerName() != QLatin1String("DBF"))
        return;
    m_connection->close();
    m_connection->open();
}
