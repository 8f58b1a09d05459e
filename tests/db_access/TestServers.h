#pragma once

#include <QString>
#include <QStringList>

// The environment that tests/support/with-servers.sh exports.
struct TTestServers
{
    // "CI=true": a missing server is a failure there, never a silent skip.
    static bool ciRun() { return qEnvironmentVariable("CI") == QLatin1String("true"); }
    static QString value(const char *name) { return qEnvironmentVariable(name); }
    // The names among these that are not set.
    static QStringList missing(const QStringList &names)
    {
        QStringList result;
        for (const QString &name : names) {
            if (qEnvironmentVariableIsEmpty(name.toLocal8Bit().constData()))
                result << name;
        }
        return result;
    }
};

// Skips the test locally, fails it in CI, when a server variable is missing.
#define LB_REQUIRE_SERVER_ENV(names)                                                                         \
    do {                                                                                                     \
        const QStringList lbMissing = TTestServers::missing(names);                                          \
        if (!lbMissing.isEmpty()) {                                                                          \
            if (TTestServers::ciRun())                                                                       \
                FAIL() << "test servers missing in CI: " << lbMissing.join(", ").toStdString();              \
            GTEST_SKIP() << "run under tests/support/with-servers.sh (missing "                              \
                         << lbMissing.join(", ").toStdString() << ")";                                       \
        }                                                                                                    \
    } while (false)

// Readable QString values in assertion messages.
#include "support/QStringPrinter.h"
