/*
 * Casts the global store's side factories to TDBObjectFactory; dynamic_cast yields null for an
 * empty side or another implementation.
 */
#include "db/DBObjectFactoryStore.h"

#include "app/DBGlobalStore.h"
#include "db/DBObjectFactory.h"

TDBObjectFactory *DBObjectFactoryStore::SourceDBObjectFactory()
{
    return dynamic_cast<TDBObjectFactory *>(DBGlobalStore::SourceDBObjectFactory());
}

TDBObjectFactory *DBObjectFactoryStore::DestDBObjectFactory()
{
    return dynamic_cast<TDBObjectFactory *>(DBGlobalStore::DestDBObjectFactory());
}
