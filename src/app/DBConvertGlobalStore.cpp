/*
 * Holds two plain pointers, to the source and target convert object factories. Setters replace
 * them and getters return them; both start null, and nothing here frees them.
 */
#include "app/DBConvertGlobalStore.h"

namespace {
IAppConvertObjectFactory *g_source = nullptr;
IAppConvertObjectFactory *g_dest = nullptr;
} // namespace

namespace DBConvertGlobalStore {
IAppConvertObjectFactory *SourceConvertObjectFactory() { return g_source; }
IAppConvertObjectFactory *DestConvertObjectFactory() { return g_dest; }
void SetSourceConvertObjectFactory(IAppConvertObjectFactory *factory) { g_source = factory; }
void SetDestConvertObjectFactory(IAppConvertObjectFactory *factory) { g_dest = factory; }
} // namespace DBConvertGlobalStore
