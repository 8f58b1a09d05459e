/*
 * Tests level tags, delivery of messages from TLogger to its appenders, and the TLog registry of
 * named loggers. A logger prefixes each message with its level tag and hands it to each attached
 * appender whose level lets it through. Appenders can be removed explicitly, leave their loggers
 * when destroyed, and can be removed while a message is being delivered. RecordingAppender
 * collects what it receives in its messages list.
 */
#include "app/AppException.h"
#include "app/FileLogAppender.h"
#include "app/Log.h"
#include "app/Logger.h"
#include "RecordingAppender.h"

#include <gtest/gtest.h>

#include <memory>

TEST(LogLevelTag, TagsEveryLevelAndTreatsUnknownAsDebug)
{
    EXPECT_EQ(LogLevelTag(TLogLevel::Debug), "[debug]\t");
    EXPECT_EQ(LogLevelTag(TLogLevel::Info), "[info]\t");
    EXPECT_EQ(LogLevelTag(TLogLevel::Warn), "[warn]\t");
    EXPECT_EQ(LogLevelTag(TLogLevel::Error), "[error]\t");
    EXPECT_EQ(LogLevelTag(TLogLevel::Fatal), "[fatal]\t");
    // Values outside the enumeration fall back to the debug tag.
    EXPECT_EQ(LogLevelTag(static_cast<TLogLevel>(5)), "[debug]\t");
    EXPECT_EQ(LogLevelTag(static_cast<TLogLevel>(255)), "[debug]\t");
}

TEST(Logger, MessagesReachAppendersAtOrBelowTheirLevel)
{
    TLogger logger("levels");
    RecordingAppender debug(TLogLevel::Debug), info(TLogLevel::Info), error(TLogLevel::Error);
    // The appenders are added in reverse level order, which shows that the order of adding does
    // not decide who hears what.
    logger.AddAppender(&error);
    logger.AddAppender(&info);
    logger.AddAppender(&debug);

    logger.Debug("d");
    logger.Info("i");
    logger.Log(TLogLevel::Warn, "w");
    logger.Error("e");
    logger.Log(TLogLevel::Fatal, "f");

    // An appender takes messages of its own level and every more severe level, so the Error
    // appender sees only error and fatal.
    EXPECT_EQ(debug.messages, QStringList({"[debug]\td", "[info]\ti", "[warn]\tw", "[error]\te", "[fatal]\tf"}));
    EXPECT_EQ(info.messages, QStringList({"[info]\ti", "[warn]\tw", "[error]\te", "[fatal]\tf"}));
    EXPECT_EQ(error.messages, QStringList({"[error]\te", "[fatal]\tf"}));
}

TEST(Logger, RemovedAppendersHearNothing)
{
    TLogger logger("removal");
    RecordingAppender kept, removed;
    logger.AddAppender(&kept);
    logger.AddAppender(&removed);
    logger.RemoveAppender(&removed);
    // Removing the same appender a second time is harmless.
    logger.RemoveAppender(&removed);
    logger.Info("after");
    EXPECT_EQ(kept.messages, QStringList({"[info]\tafter"}));
    EXPECT_TRUE(removed.messages.isEmpty());
}

TEST(Logger, FreedAppenderLeavesItsLoggers)
{
    TLogger first("first"), second("second");
    RecordingAppender survivor;
    first.AddAppender(&survivor);
    {
        RecordingAppender shortLived;
        first.AddAppender(&shortLived);
        second.AddAppender(&shortLived);
    }
    EXPECT_EQ(first.Appenders(), QList<TLogAppender *>({&survivor}));
    EXPECT_TRUE(second.Appenders().isEmpty());
    first.Info("still fine");
    EXPECT_EQ(survivor.messages.size(), 1);
}

// An appender that detaches another one the first time it is called.
class DetachingAppender : public TLogAppender
{
public:
    DetachingAppender(TLogger &logger, TLogAppender &other) : m_logger(logger), m_other(other) {}
    // Calls RemoveAppender on every Append. After the first call there is nothing left to remove,
    // and repeated removal is harmless.
    void Append(const QString &) override { m_logger.RemoveAppender(&m_other); }

private:
    TLogger &m_logger;
    TLogAppender &m_other;
};

TEST(Logger, AppenderDetachedDuringLogIsNotCalled)
{
    TLogger logger("detaching");
    RecordingAppender victim;
    DetachingAppender detacher(logger, victim);
    logger.AddAppender(&detacher);
    // The victim is added after the detacher, so it is removed before its turn within the same
    // Info call.
    logger.AddAppender(&victim);
    logger.Info("x");
    EXPECT_TRUE(victim.messages.isEmpty());
}

TEST(Logger, FailingAppenderDoesNotKeepTheMessageFromOthers)
{
    TLogger logger("failing");
    // There is no such folder, so this appender fails when it writes.
    TFileLogAppender unwritable("/no/such/folder/log.txt");
    RecordingAppender after;
    logger.AddAppender(&unwritable);
    logger.AddAppender(&after);
    // The exception still reaches the caller, but only after the later appender has received the
    // message.
    EXPECT_THROW(logger.Error("boom"), AppException);
    EXPECT_EQ(after.messages, QStringList({"[error]\tboom"}));
}

TEST(Log, LoggersAreFoundByNameWithoutCase)
{
    TLogger *global = TLog::GetLogger();
    // With no name, GetLogger returns the global logger, and names are matched ignoring case.
    EXPECT_EQ(global, TLog::GetLogger("global"));
    EXPECT_EQ(global, TLog::GetLogger("GLOBAL"));
    EXPECT_EQ(global->Name(), "Global");

    TLogger *cmdline = TLog::GetLogger("cmdline");
    EXPECT_EQ(cmdline, TLog::GetLogger("CmdLine"));
    EXPECT_NE(cmdline, global);
    EXPECT_EQ(cmdline->Name(), "cmdline");
}

TEST(Log, FreshLoggerHasNoAppendersAndDiscardsMessages)
{
    // A name no other test uses, so this logger is newly made.
    TLogger *fresh = TLog::GetLogger("LoggerTest.fresh");
    EXPECT_TRUE(fresh->Appenders().isEmpty());
    EXPECT_NO_THROW(fresh->Error("nobody listens"));
}
