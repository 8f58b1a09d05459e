#pragma once

#include <QString>
#include <memory>

class TDBDictionary;
class TDBHelper;
class TDBObjectFactory;
class TDBReader;

// The source database as the source option groups reach it: the source
// factories of the global store. Lists and defaults that only make sense on
// an open connection are empty while the side is not connected; creating a
// reader or a helper without a source side raises a clear message.
namespace SourceSide {

TDBObjectFactory *Factory();
bool IsConnected();
// The dictionary of the connected source side; null when not connected.
TDBDictionary *ConnectedDictionary();
// The schema the object browser chose, else the dictionary's default
// schema; empty when not connected.
QString CurrentOrDefaultSchema();
// The dictionary's default schema; empty when not connected.
QString DefaultSchema();
// The logon's display name ("user@server:port:database"); empty without a
// source side.
QString LogonDisplayName();
// A reader of the source kind bound to the source connection, with the
// configured fetch size.
std::unique_ptr<TDBReader> CreateReader();
// The SQL dialect helper of the source kind.
std::unique_ptr<TDBHelper> CreateHelper();

} // namespace SourceSide
