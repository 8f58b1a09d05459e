#pragma once

#include "app/AppException.h"

#include <QString>

// A failure reported by a database driver: the driver's message together with
// the SQLSTATE and the native error code, so callers can tell a constraint
// violation from a lost connection without parsing texts.
class DbException : public AppException
{
public:
    explicit DbException(const QString &message, const QString &sqlState = QString(), int nativeCode = 0);

    const QString &sqlState() const { return m_sqlState; }
    int nativeCode() const { return m_nativeCode; }

    // SQLSTATE class 08 (connection exception) and the driver managers'
    // communication-link states: the connection cannot be used any more.
    bool isConnectionLost() const;
    // The server undid the whole transaction (deadlock victim, serialisation
    // failure) or refuses to go on with it: nothing since its start was kept.
    bool isTransactionLost() const;

    // The same error with context + CR LF in front of its message.
    DbException withContext(const QString &context) const;

    // The message followed by the codes, for texts that outlive the
    // exception (a rejected row's reason): "message (SQLSTATE 23000,
    // native code 1299)". Without an SQLSTATE, the message alone.
    QString messageWithCode() const;
    // " (SQLSTATE 23505)" or " (SQLSTATE 23000, native code 1299)"; empty
    // without an SQLSTATE.
    static QString CodeSuffix(const QString &sqlState, int nativeCode);

private:
    QString m_sqlState;
    int m_nativeCode = 0;
};
