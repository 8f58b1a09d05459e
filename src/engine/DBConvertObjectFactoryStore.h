#pragma once

class TDBConvertObjectFactory;

// The convert object factories of both sides from the application's global
// store, typed for the engine and the layers above it. Null when the side
// has none (or the store holds another implementation).
namespace DBConvertObjectFactoryStore {
TDBConvertObjectFactory *SourceConvertObjectFactory();
TDBConvertObjectFactory *DestConvertObjectFactory();
} // namespace DBConvertObjectFactoryStore
