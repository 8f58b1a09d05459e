#pragma once

#include <QString>
#include <QStringList>

class TBenchTarget;
class TDBWriter;
class TDbConnection;

// One conversion item, "select * from src" into the target table, through
// the session executor with the real reader, writer and row loop.
class TEngineCopy
{
public:
    // logFile: where the outputer writes row errors and the item's closing
    // line; empty for none.
    TEngineCopy(TDbConnection &source, TBenchTarget &target, int fetchRows, QString logFile);

    // Batches (the default) or one statement per row.
    void setArrayWrite(bool value) { m_arrayWrite = value; }
    // The writer the target's kind registers (PostgreSQL: COPY) in place of
    // the generic one.
    void setKindWriter(bool value) { m_kindWriter = value; }
    // Another statement over the source table in place of "select * from src".
    void setSourceSql(const QString &sql) { m_sourceSql = sql; }
    // Every value checked against the target, nothing written (dryrun=1).
    void setDryRun(bool value) { m_dryRun = value; }
    // A writer of the bench's own in place of the generic one (not owned).
    void setWriter(TDBWriter *writer) { m_writer = writer; }

    void run();
    // Empty when the run ended, expectedRows went in and exactly
    // expectedErrors rows failed (with none, the item must have succeeded);
    // otherwise what went wrong.
    QString problem(qint64 expectedRows, qint64 expectedErrors = 0) const;

private:
    TDbConnection &m_source;
    TBenchTarget &m_target;
    int m_fetchRows;
    QString m_logFile;
    QString m_sourceSql;
    bool m_arrayWrite = true;
    bool m_kindWriter = false;
    bool m_dryRun = false;
    TDBWriter *m_writer = nullptr;

    bool m_executed = false;
    qint64 m_convertedRows = 0;
    qint64 m_errorRows = 0;
    QString m_lastError;
    QStringList m_failedItems;
};
