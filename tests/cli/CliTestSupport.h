#pragma once

#include "app/ConvertGlobalStore.h"
#include "app/DBConvertGlobalStore.h"
#include "app/DBGlobalStore.h"
#include "cli/Console.h"
#include "cli/DBConvertCmdLineProcessor.h"
#include "db/DBObjectFactory.h"
#include "db/UniConnection.h"
#include "db/access/DbConnection.h"
#include "db/access/DbQuery.h"
#include "db/access/DbScript.h"
#include "engine/DBConvertObjectFactory.h"
#include "support/QStringPrinter.h"
#include "session/DBToDBSessionObjectFactory.h"
#include "engine/support/TestDatabase.h"
#include "session/support/SessionSides.h"

#include <QFile>
#include <QRegularExpression>
#include <memory>

namespace clitest {

// The standard streams of a run, kept for the test.
class TRecordingConsole : public TConsole
{
public:
    void Out(const QString &text) override { OutText += text; }
    void Err(const QString &text) override { ErrText += text; }
    bool ErrIsTerminal() const override { return Terminal; }

    QString OutText;
    QString ErrText;
    bool Terminal = false;
};

// The entries of a log file, each with its time stamp masked as "[T] ". An
// entry is a line that starts with a time stamp, together with the lines up
// to the next one (a message with line breaks), joined by CR LF again.
inline QStringList MaskedLogLines(const QString &fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QString text = QString::fromLocal8Bit(file.readAll());
    QStringList lines = text.split(QStringLiteral("\r\n"));
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    static const QRegularExpression stamp(QStringLiteral(R"(^\[\d{4}-\d{2}-\d{2} \d{2}:\d{2}:\d{2}:\d{3}\] )"));
    QStringList entries;
    for (const QString &line : std::as_const(lines)) {
        const QRegularExpressionMatch match = stamp.match(line);
        if (match.hasMatch())
            entries << QStringLiteral("[T] ") + line.mid(match.capturedLength());
        else if (!entries.isEmpty())
            entries.last() += QStringLiteral("\r\n") + line;
        else
            entries << QStringLiteral("<no time stamp> ") + line;
    }
    return entries;
}

// The lines the executor writes for one table-to-table item: the
// descriptions of both tables (as MaskDescriptions leaves them), then
// the records line.
inline QStringList ItemLines(const QString &sourceTable, qint64 rows)
{
    return {"[T] From Table: <" + sourceTable + ">", "[T] To Table: <orders_copy>",
            QStringLiteral("[T] %1 records    Elapsed: <t>").arg(rows)};
}

// The descriptions come from the session and the kind's quoting of
// names: only the table they name is compared.
inline QStringList MaskDescriptions(QStringList lines)
{
    static const QRegularExpression description(QStringLiteral(R"re(^(\[T\] (?:From|To) Table: ).*?"?(\w+)"?$)re"));
    for (QString &line : lines)
        line.replace(description, QStringLiteral("\\1<\\2>"));
    return lines;
}

// Elapsed times vary: "Elapsed: hh:mm:ss" reads "Elapsed: <t>".
inline QStringList MaskElapsed(QStringList lines)
{
    static const QRegularExpression elapsed(QStringLiteral(R"(Elapsed: \d{2,}:\d{2}:\d{2})"));
    for (QString &line : lines)
        line.replace(elapsed, QStringLiteral("Elapsed: <t>"));
    return MaskDescriptions(lines);
}

// Runs a statement script on an SQLite file of its own connection.
inline void ExecuteOn(const QString &sqliteFile, const QString &sql)
{
    TDbConnection connection;
    enginetest::OpenSqlite(connection, sqliteFile);
    enginetest::Exec(connection, sql);
}

// Every row as "v1|v2|..." (NULL reads "<null>").
inline QStringList RowsOn(TDbConnection &connection, const QString &sql)
{
    return enginetest::Rows(connection, sql);
}

inline QStringList RowsOf(const QString &sqliteFile, const QString &sql)
{
    TDbConnection connection;
    enginetest::OpenSqlite(connection, sqliteFile);
    return enginetest::Rows(connection, sql);
}

// One database side as the application makes it: an object factory of the
// kind, not yet logged on, and its convert factory bound to its
// connection; published in the global store while it lives.
class TCliSide
{
public:
    TCliSide(bool source, const QString &kind) : m_source(source)
    {
        Factory.InitForKind(kind);
        ConvertFactory.SetConnection(Factory.GetConnection());
        Publish(&Factory, &ConvertFactory);
    }
    ~TCliSide() { Publish(nullptr, nullptr); }

    TDbConnection &Connection() const { return *Factory.GetConnection(); }

    TDBObjectFactory Factory;
    TDBConvertObjectFactory ConvertFactory;

private:
    void Publish(TDBObjectFactory *factory, TDBConvertObjectFactory *convertFactory)
    {
        if (m_source) {
            DBGlobalStore::SetSourceDBObjectFactory(factory);
            DBConvertGlobalStore::SetSourceConvertObjectFactory(convertFactory);
        } else {
            DBGlobalStore::SetDestDBObjectFactory(factory);
            DBConvertGlobalStore::SetDestConvertObjectFactory(convertFactory);
        }
    }

    bool m_source;
};

struct TRunResult
{
    bool Result = false;
    int ExitCode = -1;
    QString Out;
    QString Err;
};

// Runs a processor with the arguments over the given sides.
inline TRunResult RunProcessor(const QStringList &arguments, TCliSide *source, TCliSide *target,
                               IAppSessionObjectFactory *sessions, bool terminal = false)
{
    TRecordingConsole console;
    console.Terminal = terminal;
    TDBConvertCmdLineProcessor processor;
    processor.SetArguments(arguments);
    processor.SetConsole(&console);
    processor.SetFactories(source ? &source->Factory : nullptr, target ? &target->Factory : nullptr,
                           source ? &source->ConvertFactory : nullptr, target ? &target->ConvertFactory : nullptr,
                           sessions);
    TRunResult result;
    result.Result = processor.Run();
    result.ExitCode = processor.ExitCode();
    result.Out = console.OutText;
    result.Err = console.ErrText;
    return result;
}

} // namespace clitest
