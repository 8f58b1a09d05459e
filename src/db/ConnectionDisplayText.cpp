/*
 * Builds the text by appending each non-empty part with its separator. The port is appended only
 * when it is positive.
 */
#include "db/ConnectionDisplayText.h"

#include "db/access/DbConnection.h"

QString ConnectionDisplayText(const TDbConnection &connection)
{
    QString text;
    if (!connection.username().isEmpty())
        text += connection.username() + QLatin1Char('@');
    if (!connection.server().isEmpty())
        text += connection.server() + QLatin1Char(':');
    if (connection.port() > 0)
        text += QString::number(connection.port()) + QLatin1Char(':');
    if (!connection.database().isEmpty())
        text += connection.database();
    // User "sa" with server "db1" and no database first gives "sa@db1:", which becomes "sa@db1".
    if (text.endsWith(QLatin1Char(':')))
        text.chop(1);
    return text;
}
