#pragma once

#include "app/Object.h"
#include "db/access/DbConnection.h"

// The connection of one database side as the rest of the program passes it
// around: an access-layer connection that is also a TObject, so that the
// application layer can hand it on (IAppDBObjectFactory::Connection) without
// knowing the access layer. Delete it as a TUniConnection, never through a
// TDbConnection pointer.
class TUniConnection : public TObject, public TDbConnection
{
};
