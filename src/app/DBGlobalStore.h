#pragma once

class IAppDBObjectFactory;

// References to the database object factories of both sides, for code that
// has no reference to the application. The application owns the objects.
namespace DBGlobalStore {
IAppDBObjectFactory *SourceDBObjectFactory();
IAppDBObjectFactory *DestDBObjectFactory();
void SetSourceDBObjectFactory(IAppDBObjectFactory *factory);
void SetDestDBObjectFactory(IAppDBObjectFactory *factory);
} // namespace DBGlobalStore
