#pragma once

class TDBObjectFactory;

// The database object factories of both sides from the application's global
// store, typed for the layers above the application layer. Null when the
// side has no factory (or the store holds another implementation).
namespace DBObjectFactoryStore {
TDBObjectFactory *SourceDBObjectFactory();
TDBObjectFactory *DestDBObjectFactory();
} // namespace DBObjectFactoryStore
