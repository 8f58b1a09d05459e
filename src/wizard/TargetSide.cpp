/*
 * Reaches the target database through the global factory store. It gives null, rather than a
 * factory or dictionary, when the target side is absent or not connected.
 */
#include "wizard/TargetSide.h"

#include "db/DBObjectFactory.h"
#include "db/DBObjectFactoryStore.h"

namespace TargetSide {

TDBObjectFactory *ConnectedFactory()
{
    TDBObjectFactory *factory = DBObjectFactoryStore::DestDBObjectFactory();
    return factory && factory->IsConnected() ? factory : nullptr;
}

TDBDictionary *ConnectedDictionary()
{
    TDBObjectFactory *factory = ConnectedFactory();
    return factory ? factory->GetDictionary() : nullptr;
}

} // namespace TargetSide
