#pragma once

class TDBDictionary;
class TDBObjectFactory;

// The target database as the destination pages reach it: the target
// factories of the global store, while they are connected.
namespace TargetSide {

// Null when there is no target side or it is not connected.
TDBObjectFactory *ConnectedFactory();
// The dictionary of the connected target side; null when not connected.
TDBDictionary *ConnectedDictionary();

} // namespace TargetSide
