#pragma once

#include "app/AppServices.h"

#include <QString>
#include <memory>

class TConvertSession;
class TConvertSessionExecutor;
class TLogConvertOutputer;

// The root of the session object factories: session files, sessions,
// executors and log outputers.
class TSessionObjectFactory : public IAppSessionObjectFactory
{
public:
    virtual bool IsSessionFile(const QString &fileName) const = 0;
    // The session of the file, loaded; the caller owns it.
    virtual std::unique_ptr<TConvertSession> OpenSession(const QString &fileName) = 0;
    virtual std::unique_ptr<TConvertSessionExecutor> NewExecutor() = 0;
    virtual std::unique_ptr<TLogConvertOutputer> NewLogOutputer(const QString &sessionFileName,
                                                                const QString &logFileName) = 0;
};
