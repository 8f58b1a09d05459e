// What the run page's progress costs a conversion, and how long the window
// waits for its events while one runs. One table of generated rows is
// copied SQLite into SQLite through the session executor, in turns:
//  - "no window": an outputer that shows nothing (as the command line runs);
//  - "run page": the run page's outputer bound to a real run page (its bar,
//    labels and message list), shown on the offscreen platform.
// Prints rows/s of each, their ratio (aim: 1.00 within the noise) and, for
// the run page, the longest time between two passes of the event loop
// during the run: the longest a press of Stop could wait (aim: far below a
// second).
//
//   QT_QPA_PLATFORM=offscreen bench_wizard [ROWS [ROUNDS]]   (default 1,000,000 rows, 3 rounds)
//
// A program run by hand, never by the test suite.

#include "db/access/BuiltinDrivers.h"
#include "db/access/DbConnection.h"
#include "db/access/DbQuery.h"
#include "engine/ConvertSessionExecutor.h"
#include "engine/EngineClassInit.h"
#include "engine/LogConvertOutputer.h"
#include "engine/ProgressConvertOutputer.h"
#include "engine/support/EngineTestKinds.h"
#include "engine/support/TestSession.h"
#include "wizard/RunPageViews.h"
#include "wizard/pages/OutputDlg.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <cstdio>

namespace {

void Run(TDbConnection &connection, const QString &sql)
{
    TDbQuery query(&connection);
    query.setSql(sql);
    query.execute();
}

QString Scalar(TDbConnection &connection, const QString &sql)
{
    TDbQuery query(&connection);
    query.setSql(sql);
    query.open();
    return query.text(0);
}

void OpenSqlite(TDbConnection &connection, const QString &file)
{
    connection.setProviderName(QStringLiteral("SQLite"));
    connection.setDatabase(file);
    connection.open();
}

// The longest wait between two passes of the event loop while it runs.
class TEventGapMeter
{
public:
    TEventGapMeter()
    {
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            const qint64 now = m_clock.nsecsElapsed();
            m_longestNs = std::max(m_longestNs, now - m_lastNs);
            m_lastNs = now;
        });
        m_timer.start(0);
        m_clock.start();
    }
    double LongestMs() const { return static_cast<double>(m_longestNs) / 1e6; }

private:
    QTimer m_timer;
    QElapsedTimer m_clock;
    qint64 m_lastNs = 0;
    qint64 m_longestNs = 0;
};

class TBench
{
public:
    explicit TBench(qint64 rows) : m_rows(rows) {}

    bool Prepare()
    {
        if (!m_dir.isValid())
            return false;
        OpenSqlite(m_source, m_dir.filePath(QStringLiteral("source.db")));
        Run(m_source, QStringLiteral("create table src (id integer, name varchar(40), qty integer, note varchar(100))"));
        Run(m_source, QStringLiteral("insert into src with recursive c(i) as (select 1 union all select i + 1 from c "
                                     "where i < %1) select i, 'name ' || i, i % 1000, 'a note of row ' || i from c")
                          .arg(m_rows));
        OpenSqlite(m_target, m_dir.filePath(QStringLiteral("target.db")));
        Run(m_target, QStringLiteral("create table dst (id integer, name varchar(40), qty integer, note varchar(100))"));
        m_page.resize(700, 500);
        m_page.show();
        QApplication::processEvents();
        m_barView = std::make_unique<TProgressBarView>(m_page.findChild<QProgressBar *>(QStringLiteral("pbConvert")),
                                                       m_page.findChild<QLabel *>(QStringLiteral("lblMessage")),
                                                       m_page.findChild<QLabel *>(QStringLiteral("lblNotify")),
                                                       m_page.findChild<QLabel *>(QStringLiteral("lblPercent")));
        m_messageView = std::make_unique<TMessageListView>(m_page.memOutput);
        return true;
    }

    // Seconds of one copy; the gap is filled for the run page.
    double Copy(bool withRunPage, double *longestGapMs)
    {
        Run(m_target, QStringLiteral("delete from dst"));
        enginetest::TSession session(&m_source, &m_target, QStringLiteral("Sqlite"));
        enginetest::TItem item;
        item.Name = QStringLiteral("src");
        item.SourceSql = QStringLiteral("select * from src");
        item.SourceTable = QStringLiteral("src");
        item.TargetTable = QStringLiteral("dst");
        session.Items.append(item);

        TLogConvertOutputer silent{QString()};
        TProgressConvertOutputer shown;
        if (withRunPage) {
            shown.Bind(m_barView.get(), m_messageView.get());
            shown.Clear();
            shown.Monitor().Start();
        }
        TConvertSessionExecutor executor;
        executor.SetOutputer(withRunPage ? static_cast<TConvertOutputer *>(&shown) : &silent);
        executor.SetSession(&session);
        std::unique_ptr<TEventGapMeter> meter = withRunPage ? std::make_unique<TEventGapMeter>() : nullptr;
        QElapsedTimer clock;
        clock.start();
        executor.Execute();
        const double seconds = static_cast<double>(clock.nsecsElapsed()) / 1e9;
        if (meter && longestGapMs)
            *longestGapMs = meter->LongestMs();
        silent.Detach();
        shown.Detach();
        const QString arrived = Scalar(m_target, QStringLiteral("select count(*) from dst"));
        if (arrived != QString::number(m_rows))
            std::fprintf(stderr, "only %s of %lld rows arrived\n", qPrintable(arrived), static_cast<long long>(m_rows));
        return seconds;
    }

private:
    qint64 m_rows;
    QTemporaryDir m_dir;
    TDbConnection m_source;
    TDbConnection m_target;
    TOutputDlg m_page;
    std::unique_ptr<TProgressBarView> m_barView;
    std::unique_ptr<TMessageListView> m_messageView;
};

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    const qint64 rows = argc > 1 ? QByteArray(argv[1]).toLongLong() : 1000000;
    const int rounds = argc > 2 ? QByteArray(argv[2]).toInt() : 3;
    RegisterBuiltinDrivers();
    RegisterEngineClasses();
    RegisterEngineTestKinds();
    TBench bench(rows);
    if (!bench.Prepare()) {
        std::fprintf(stderr, "no temporary folder\n");
        return 2;
    }
    double bestSilent = 1e30;
    double bestShown = 1e30;
    double longestGap = 0;
    for (int round = 0; round < rounds; ++round) {
        const double silent = bench.Copy(false, nullptr);
        double gap = 0;
        const double shown = bench.Copy(true, &gap);
        longestGap = std::max(longestGap, gap);
        bestSilent = std::min(bestSilent, silent);
        bestShown = std::min(bestShown, shown);
        std::printf("round %d: no window %.3f s, run page %.3f s, longest wait for events %.1f ms\n", round + 1,
                    silent, shown, gap);
    }
    std::printf("%lld rows, best of %d rounds:\n", static_cast<long long>(rows), rounds);
    std::printf("  no window: %.0f rows/s\n", static_cast<double>(rows) / bestSilent);
    std::printf("  run page:  %.0f rows/s\n", static_cast<double>(rows) / bestShown);
    std::printf("  run page / no window: %.3f (aim: 1.00 within the noise)\n", bestSilent / bestShown);
    std::printf("  longest wait for events during a run: %.1f ms (aim: far below 1000 ms)\n", longestGap);
    return 0;
}
