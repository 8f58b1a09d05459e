#pragma once

#include <memory>

class TDbConnection;

// A connection of its own for a large read, made with the logon's settings
// in the provider's streaming mode (see TDbProviderProfile::streamingConnectPairs)
// and with the logon's search settings. Such a read is also unaffected by
// commits that other statements make on the logon meanwhile.
class TDbStreamingConnection
{
public:
    // Null when the provider streams on the logon's connection anyway, the
    // logon is no ODBC connection built from its properties, or it is inside
    // a transaction of its own whose changes a fresh connection would not see.
    // Errors opening the new connection are raised.
    static std::unique_ptr<TDbConnection> Open(TDbConnection &logon, int fetchRows);
};
