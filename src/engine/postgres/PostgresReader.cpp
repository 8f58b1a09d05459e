#include "engine/postgres/PostgresReader.h"

#include "app/AppException.h"
#include "app/Log.h"
#include "app/Logger.h"
#include "db/access/DbConnection.h"
#include "db/access/DbProviderMap.h"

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
    UseOwnConnection();
    TUniDBReader::Open();
}

void TPostgresReader::OpenFirst(int rows)
{
    UseOwnConnection();
    TUniDBReader::OpenFirst(rows);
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
        auto own = std::make_unique<TDbConnection>();
        own->setProviderName(m_logon->providerName());
        own->setServer(m_logon->server());
        own->setPort(m_logon->port());
        own->setDatabase(m_logon->database());
        own->setUsername(m_logon->username());
        own->setPassword(m_logon->password());
        const auto &options = m_logon->settings().specificOptions;
        for (auto it = options.cbegin(); it != options.cend(); ++it)
            own->setSpecificOption(it.key(), it.value());
        own->setConnectString(DeclareFetchConnectString());
        own->open();
        m_own = std::move(own);
        m_ownFetchRows = GetFetchRows();
        TUniDBReader::SetConnection(m_own.get());
    } catch (const std::exception &error) {
        TLog::GetLogger()->Debug(QStringLiteral("TPostgresReader: reading through the logon's connection, no own one: ")
                                 + QString::fromUtf8(error.what()));
    }
}

QString TPostgresReader::DeclareFetchConnectString() const
{
    QString text = TDbProviderMap::instance().requestFor(m_logon->settings()).connectString;
    if (text.isEmpty())
        throw AppException(QStringLiteral("The connection is not made through ODBC."));
    if (!text.endsWith(QLatin1Char(';')))
        text += QLatin1Char(';');
    return text + QStringLiteral("UseDeclareFetch=1;Fetch=%1;").arg(GetFetchRows());
}
