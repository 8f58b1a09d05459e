/*
 * Each accessor asks the application's global store for its side's factory and narrows it with
 * dynamic_cast. Nothing is cached, so every call sees the store's current factory.
 */
#include "engine/DBConvertObjectFactoryStore.h"

#include "app/DBConvertGlobalStore.h"
#include "engine/DBConvertObjectFactory.h"

TDBConvertObjectFactory *DBConvertObjectFactoryStore::SourceConvertObjectFactory()
{
    return dynamic_cast<TDBConvertObjectFactory *>(DBConvertGlobalStore::SourceConvertObjectFactory());
}

TDBConvertObjectFactory *DBConvertObjectFactoryStore::DestConvertObjectFactory()
{
    return dynamic_cast<TDBConvertObjectFactory *>(DBConvertGlobalStore::DestConvertObjectFactory());
}
