/*
 * Keeps the source and target database object factory pointers in file-scope variables. They stay
 * null until the setters run, and setting one never frees the previous object.
 */
#include "app/DBGlobalStore.h"

namespace {
IAppDBObjectFactory *g_source = nullptr;
IAppDBObjectFactory *g_dest = nullptr;
} // namespace

namespace DBGlobalStore {
IAppDBObjectFactory *SourceDBObjectFactory() { return g_source; }
IAppDBObjectFactory *DestDBObjectFactory() { return g_dest; }
void SetSourceDBObjectFactory(IAppDBObjectFactory *factory) { g_source = factory; }
void SetDestDBObjectFactory(IAppDBObjectFactory *factory) { g_dest = factory; }
} // namespace DBGlobalStore
