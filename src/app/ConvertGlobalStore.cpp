/*
 * Holds the session object factory and the date-time flag as plain process-wide values. The
 * factory pointer is not owned, and CreateServices sets both.
 */
#include "app/ConvertGlobalStore.h"

namespace {
IAppSessionObjectFactory *g_sessionFactory = nullptr;
bool g_useStandardDateTimeText = false;
} // namespace

namespace ConvertGlobalStore {
IAppSessionObjectFactory *SessionObjectFactory() { return g_sessionFactory; }
void SetSessionObjectFactory(IAppSessionObjectFactory *factory) { g_sessionFactory = factory; }
bool UseStandardDateTimeText() { return g_useStandardDateTimeText; }
void SetUseStandardDateTimeText(bool value) { g_useStandardDateTimeText = value; }
} // namespace ConvertGlobalStore
