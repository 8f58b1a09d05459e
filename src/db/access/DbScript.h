#pragma once

#include "db/access/DbException.h"
#include "db/access/SqlScriptSplitter.h"

#include <QMap>
#include <QString>
#include <QStringList>
#include <functional>

class TDbConnection;
class TDbQuery;

// Runs a script statement by statement on one connection. Each statement
// runs without ":" parameter parsing (script text is sent as written).
// onError decides for each failing statement whether the run goes on;
// without a handler the first failure is thrown.
class TDbScript
{
public:
    enum TErrorAction { eaFail, eaContinue, eaAbort };

    struct TStatementResult
    {
        const TSqlScriptSplitter::TStatement *statement = nullptr;
        bool returnedRows = false;
        qint64 rowsAffected = -1;
    };

    using TErrorHandler = std::function<TErrorAction(const TSqlScriptSplitter::TStatement &, const DbException &)>;
    using TStatementHandler = std::function<void(const TStatementResult &)>;

    explicit TDbScript(TDbConnection *connection = nullptr) : m_connection(connection) {}

    void setConnection(TDbConnection *connection) { m_connection = connection; }
    void setSql(const QString &sql) { m_sql = sql; }
    const QString &sql() const { return m_sql; }
    // eaFail: stop and throw this error; eaContinue: go on with the next
    // statement; eaAbort: stop quietly.
    void setOnError(TErrorHandler handler) { m_onError = std::move(handler); }
    // Called after each statement that ran; a statement returning rows leaves
    // them readable in dataSet() during the call.
    void setOnStatement(TStatementHandler handler) { m_onStatement = std::move(handler); }
    // The query that statements run on; its result set stays open after a
    // final statement that returned rows.
    void setDataSet(TDbQuery *query) { m_dataSet = query; }
    TDbQuery *dataSet() const { return m_dataSet; }

    // Answers true when every statement succeeded.
    bool execute();
    int failedCount() const { return m_failed; }

    // "&name" macros outside strings, quoted names and comments, in order of
    // first use, without duplicates.
    static QStringList findMacros(const QString &sql);
    // Replaces each "&name" outside literals by its value (names compared without case).
    static QString expandMacros(const QString &sql, const QMap<QString, QString> &values);

private:
    TDbConnection *m_connection = nullptr;
    QString m_sql;
    TErrorHandler m_onError;
    TStatementHandler m_onStatement;
    TDbQuery *m_dataSet = nullptr;
    int m_failed = 0;
};
