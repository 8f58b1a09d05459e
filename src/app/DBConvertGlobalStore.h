#pragma once

class IAppConvertObjectFactory;

// References to the convert object factories of both sides.
namespace DBConvertGlobalStore {
IAppConvertObjectFactory *SourceConvertObjectFactory();
IAppConvertObjectFactory *DestConvertObjectFactory();
void SetSourceConvertObjectFactory(IAppConvertObjectFactory *factory);
void SetDestConvertObjectFactory(IAppConvertObjectFactory *factory);
} // namespace DBConvertGlobalStore
