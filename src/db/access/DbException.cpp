#include "db/access/DbException.h"

DbException::DbException(const QString &message, const QString &sqlState, int nativeCode)
    : AppException(message), m_sqlState(sqlState), m_nativeCode(nativeCode)
{
}

bool DbException::isConnectionLost() const
{
    // 08xxx: connection exceptions; HYT01: connection timeout;
    // 57P01..57P03: the server shut down or is not accepting connections.
    return m_sqlState.startsWith(QLatin1String("08")) || m_sqlState == QLatin1String("HYT01")
        || m_sqlState == QLatin1String("57P01") || m_sqlState == QLatin1String("57P02")
        || m_sqlState == QLatin1String("57P03");
}

bool DbException::isTransactionLost() const
{
    // 40xxx: transaction rollback; 25000/25P02: invalid transaction state,
    // such as a transaction the server has already aborted.
    return m_sqlState.startsWith(QLatin1String("40")) || m_sqlState == QLatin1String("25000")
        || m_sqlState == QLatin1String("25P02");
}

DbException DbException::withContext(const QString &context) const
{
    return DbException(context + QStringLiteral("\r\n") + message(), m_sqlState, m_nativeCode);
}

QString DbException::messageWithCode() const
{
    return message() + CodeSuffix(m_sqlState, m_nativeCode);
}

QString DbException::CodeSuffix(const QString &sqlState, int nativeCode)
{
    if (sqlState.isEmpty())
        return QString();
    if (nativeCode == 0)
        return QStringLiteral(" (SQLSTATE %1)").arg(sqlState);
    return QStringLiteral(" (SQLSTATE %1, native code %2)").arg(sqlState).arg(nativeCode);
}
