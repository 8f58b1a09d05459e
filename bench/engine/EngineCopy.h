#pragma once

#include <QString>
#include <QStringList>

class TBenchTarget;
class TDbConnection;

// One conversion item, "select * from src" into the target table, through
// the session executor with the real reader, writer and row loop.
class TEngineCopy
{
public:
    // logFile: where the outputer writes row errors and the item's closing
    // line; empty for none.
    TEngineCopy(TDbConnection &source, TBenchTarget &target, int fetchRows, QString logFile);

    void run();
    // Empty when the run ended, its item succeeded, expectedRows went in
    // and no row failed; otherwise what went wrong.
    QString problem(qint64 expectedRows) const;

private:
    TDbConnection &m_source;
    TBenchTarget &m_target;
    int m_fetchRows;
    QString m_logFile;

    bool m_executed = false;
    qint64 m_convertedRows = 0;
    qint64 m_errorRows = 0;
    QString m_lastError;
    QStringList m_failedItems;
};
