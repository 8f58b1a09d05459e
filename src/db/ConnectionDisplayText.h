#pragma once

#include <QString>

class TDbConnection;

// "user@server:port:database" from the connection's properties, leaving out
// what is empty (a port of 0 too) and any trailing ":".
QString ConnectionDisplayText(const TDbConnection &connection);
