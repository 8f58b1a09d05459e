/*
 * Runs one copy of the source table into the bench target through the conversion engine and keeps
 * the outcome for checking. run builds a test session with one item and applies the fetch size,
 * array write, extra writer and dry-run settings. It then executes the session with a log outputer
 * and copies the converted rows, error rows, last error and failed items out of the executor
 * before it is destroyed. problem compares those with the expected counts and answers an empty
 * string when all match, otherwise one text that names every mismatch, the last error and the log.
 */
#include "EngineCopy.h"

#include "BenchTarget.h"
#include "SourceTable.h"

#include "db/DBDictionary.h"
#include "db/DBObjectFactory.h"
#include "engine/ConvertSessionExecutor.h"
#include "engine/LogConvertOutputer.h"
#include "engine/support/TestSession.h"

TEngineCopy::TEngineCopy(TDbConnection &source, TBenchTarget &target, int fetchRows, QString logFile)
    : m_source(source), m_target(target), m_fetchRows(fetchRows), m_logFile(std::move(logFile))
{
}

void TEngineCopy::run()
{
    enginetest::TSession session(&m_source, &m_target.connection(), m_target.kind(), m_kindWriter);
    enginetest::TItem item;
    item.Name = QLatin1String(TSourceTable::Name);
    // A source SQL that was set replaces the table's default select.
    item.SourceSql = m_sourceSql.isEmpty() ? TSourceTable::selectSql() : m_sourceSql;
    item.SourceTable = QLatin1String(TSourceTable::Name);
    item.TargetSchema = m_target.schema();
    item.TargetTable = TBenchTarget::table();
    session.Items.append(item);
    session.Source.FetchRows = m_fetchRows;
    session.Dest.Writer.SetArrayWrite(m_arrayWrite);
    session.Dest.OtherWriter = m_writer;
    session.Item.SetDryRun(m_dryRun);
    // A dry run reads the target's columns and keys from its catalogue.
    std::unique_ptr<TDBDictionary> dictionary;
    // The dictionary lives until the end of run, because the lambda holds it by reference while
    // the executor uses it.
    if (m_dryRun) {
        dictionary = TDBObjectFactory::CreateDictionary(&m_target.connection());
        session.Dest.AdjustStruct = [&](TDBTableStruct &target) {
            target.SetDatabase(session.Dest.Kind, &m_target.connection(), dictionary.get());
        };
    }

    TLogConvertOutputer outputer(m_logFile);
    TConvertSessionExecutor executor;
    executor.SetOutputer(&outputer);
    executor.SetSession(&session);
    // m_executed is false when the executor stops before the end of the session; problem reports
    // that first.
    m_executed = executor.Execute();
    m_convertedRows = executor.Converter().Status().ConvertedRows;
    m_errorRows = executor.Converter().Status().ErrorRows;
    m_lastError = executor.Converter().Status().LastError;
    m_failedItems = executor.FailedItems();
    // The status goes with the executor: the outputer must let go first.
    outputer.Detach();
}

QString TEngineCopy::problem(qint64 expectedRows, qint64 expectedErrors) const
{
    QStringList problems;
    if (!m_executed)
        problems << QStringLiteral("the executor did not reach the end of the session");
    // Failed items are a problem only when no error rows were expected, because a copy with
    // planted errors lists its item as partly converted.
    if (!m_failedItems.isEmpty() && expectedErrors == 0)
        problems << QStringLiteral("failed or partly converted: ") + m_failedItems.join(QStringLiteral(", "));
    if (m_errorRows != expectedErrors)
        problems << QStringLiteral("%1 error rows, expected %2").arg(m_errorRows).arg(expectedErrors);
    if (m_convertedRows != expectedRows)
        problems << QStringLiteral("%1 rows converted, expected %2").arg(m_convertedRows).arg(expectedRows);
    if (problems.isEmpty())
        return QString();
    QString text = QStringLiteral("engine copy: ") + problems.join(QStringLiteral("; "));
    if (!m_lastError.isEmpty())
        text += QStringLiteral("\n  last error: ") + m_lastError.trimmed();
    if (!m_logFile.isEmpty())
        text += QStringLiteral("\n  log: ") + m_logFile;
    return text;
}
