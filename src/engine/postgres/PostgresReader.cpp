#include "engine/postgres/PostgresReader.h"

#include "app/AppException.h"
#include "app/Log.h"
#include "app/Logger.h"
#include "db/access/DbConnection.h"
#include "db/access/DbStreamingConnection.h"

TPostgresReader::TPostgresReader() = default;

TPostgresReader::~TPostgresReader()
{
    // The query must let go of the own connection before it closes.
    Close();
    TUniDBReader::SetConnection(nullptr);
}

void TPostgresReader::SetConnection(TDbConnection *connection)
{
    m_logon = connection;
    TUniDBReader::SetConnection(connection);
}

void TPostgresReader::Open()
{
    OpenOnOwnConnectionElseLogon([this] { TUniDBReader::Open(); });
}

void TPostgresReader::OpenFirst(int rows)
{
    OpenOnOwnConnectionElseLogon([this, rows] { TUniDBReader::OpenFirst(rows); });
}

void TPostgresReader::OpenOnOwnConnectionElseLogon(const std::function<void()> &open)
{
    UseOwnConnection();
    if (GetConnection() == m_logon) {
        open();
        return;
    }
    // Opening may rewrite the statement (a row limit); the retry starts from
    // the statement as it was.
    const QString sql = SqlText;
    try {
        open();
    } catch (const std::exception &error) {
        // A table of the logon's own session (a temporary one) exists only
        // there: such a statement runs on the logon as before.
        TLog::GetLogger()->Debug(QStringLiteral("TPostgresReader: reading through the logon's connection, the own one "
                                                "refused the statement: ")
                                 + QString::fromUtf8(error.what()));
        Close();
        SqlText = sql;
        TUniDBReader::SetConnection(m_logon);
        open();
    }
}

void TPostgresReader::UseOwnConnection()
{
    if (!m_logon || !m_logon->connected())
        return;
    if (m_own && m_own->connected() && m_ownFetchRows == GetFetchRows()) {
        TUniDBReader::SetConnection(m_own.get());
        return;
    }
    TUniDBReader::SetConnection(m_logon);
    m_own.reset();
    try {
        m_own = TDbStreamingConnection::Open(*m_logon, GetFetchRows());
    } catch (const std::exception &error) {
        TLog::GetLogger()->Debug(QStringLiteral("TPostgresReader: reading through the logon's connection, no own one: ")
                                 + QString::fromUtf8(error.what()));
    }
    if (!m_own)
        return;
    m_ownFetchRows = GetFetchRows();
    TUniDBReader::SetConnection(m_own.get());
}
