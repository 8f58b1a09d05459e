#pragma once

class IAppSessionObjectFactory;

// The session object factory and the date-time text rule, for code that has
// no reference to the application.
namespace ConvertGlobalStore {
IAppSessionObjectFactory *SessionObjectFactory();
void SetSessionObjectFactory(IAppSessionObjectFactory *factory);
// When true, readers render dates, times and timestamps as fixed
// "yyyy-mm-dd", "hh:nn:ss" and "yyyy-mm-dd hh:nn:ss" texts, not locale texts.
bool UseStandardDateTimeText();
void SetUseStandardDateTimeText(bool value);
} // namespace ConvertGlobalStore
