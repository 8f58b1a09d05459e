// Running the SQL window's text: substitution, the query or script on a
// worker thread, and what the window shows afterwards.
#include "ui/SqlForm.h"

#include "app/AppException.h"
#include "app/Log.h"
#include "app/Logger.h"
#include "db/DBDictionary.h"
#include "db/DBObjectFactory.h"
#include "db/UniConnection.h"
#include "db/access/DbQuery.h"
#include "db/access/DbScript.h"
#include "db/access/SqlScriptSplitter.h"
#include "ui/BackgroundCall.h"
#include "ui/DefinedValuesParser.h"
#include "ui/PanDBGrid.h"
#include "ui/QueryRecordCount.h"
#include "ui/QueryRowModel.h"
#include "ui/SqlMacroPrompt.h"

#include <QAction>
#include <QCoreApplication>
#include <QLabel>
#include <QMap>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QTextBlock>
#include <QTextCursor>
#include <atomic>

namespace {

// Thrown out of a running script when the user asked it to stop.
struct TRunStopped
{
};

QString ErrorText(const std::exception &error)
{
    const auto *appError = dynamic_cast<const AppException *>(&error);
    return appError ? appError->message() : QString::fromUtf8(error.what());
}

// Whole milliseconds become seconds as a decimal, for example 1500 gives "1.5".
QString Seconds(qint64 milliseconds)
{
    return QString::number(static_cast<double>(milliseconds) / 1000.0);
}

// The text from its first word on: blanks and comments before it skipped.
QString FromFirstWord(const QString &text)
{
    static const QRegularExpression leading(QStringLiteral("^(\\s+|--[^\\n]*(\\n|$)|/\\*.*?\\*/)*"),
                                            QRegularExpression::DotMatchesEverythingOption);
    return text.mid(leading.match(text).capturedLength());
}

// A comment before "select" keeps a text a query.
bool IsQueryText(const QString &text)
{
    const QString start = FromFirstWord(text).toLower();
    return start.startsWith(QLatin1String("select")) || start.startsWith(QLatin1String("pragma"));
}

} // namespace

QString TSqlForm::TextToRun() const
{
    const QString selected = m_editor->textCursor().selectedText();
    // Selections use the paragraph separator for line ends.
    return selected.isEmpty() ? SqlText() : QString(selected).replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
}

QString TSqlForm::SubstitutedText(const QString &text)
{
    // Definitions are collected from the text, applied, and then the DEFINE lines are removed, so
    // the macro search below sees only the statements.
    m_parser->CollectDefinitions(text);
    const QString defined = TDefinedValuesParser::WithoutDefinitionLines(m_parser->ApplyDefinitions(text));
    QMap<QString, QString> values;
    // Each remaining macro is asked for through the current prompt. A prompt that is cancelled
    // gives an empty value.
    for (const QString &name : TDbScript::findMacros(defined)) {
        QString value;
        if (!m_prompt->AskValue(name, value))
            value.clear();
        values.insert(name, value);
    }
    // When there are no macros, the text is returned as it is, without an expansion pass.
    return values.isEmpty() ? defined : TDbScript::expandMacros(defined, values);
}

void TSqlForm::Run()
{
    // A second Run while one is active is ignored.
    if (m_running)
        return;
    m_running = true;
    m_stopRequested = false;
    m_run->setEnabled(false);
    m_break->setEnabled(true);
    m_editor->setReadOnly(true);
    m_editor->viewport()->setCursor(Qt::BusyCursor);
    m_status->clear();
    m_affected = 0;
    m_recordCount = -1;
    m_elapsed.start();
    // The previous result's query is closed before the new run starts.
    m_grid->Model()->Clear();
    SetInfo(QStringLiteral("Executing..."), false);
    ShowInfoPanel();
    const QString text = TextToRun();
    // The text is logged before any substitution.
    TLog::GetLogger()->Debug(text);
    try {
        // Errors from substitution or execution are appended in red, and Finish runs in both
        // cases.
        Execute(SubstitutedText(text));
    } catch (const std::exception &error) {
        AddInfo(ErrorText(error), true);
    }
    Finish();
}

void TSqlForm::Execute(const QString &text)
{
    if (!m_side || !m_side->GetConnection())
        throw AppException(QStringLiteral("The SQL window is bound to no database."));
    // Blank text runs nothing, and Finish then reports 0 Affected.
    if (text.trimmed().isEmpty())
        return;
    EnsureConnected();
    // Only a single statement runs as a query: a driver would run or drop
    // the statements after the first one unseen.
    const std::vector<TSqlScriptSplitter::TStatement> statements = TSqlScriptSplitter::split(text);
    // For example, "select 1" runs as a query, while "select 1; select 2" splits into two
    // statements and runs as a script.
    if (statements.size() == 1 && IsQueryText(statements.front().sql))
        RunQuery(statements.front().sql);
    else
        RunScript(text);
}

void TSqlForm::EnsureConnected()
{
    TDbConnection *connection = m_side->GetConnection();
    if (connection->connected())
        return;
    // A lost connection is opened again with its settings.
    TBackgroundCall::Run(connection, [connection] { connection->open(); });
}

void TSqlForm::RunQuery(const QString &text)
{
    TDbConnection *connection = m_side->GetConnection();
    TDBDictionary *dictionary = m_side->GetDictionary();
    auto query = std::make_unique<TDbQuery>(connection);
    query->setParamCheck(false);
    query->setFetchSize(TQueryRowModel::BlockSize);
    query->setSql(text);
    const bool pragma = FromFirstWord(text).toLower().startsWith(QLatin1String("pragma"));
    qint64 count = -1;
    TBackgroundCall::Run(connection, [&] {
        const bool counting = !pragma && (!dictionary || dictionary->SupportsRecordCount(text));
        // When execute fails, the query stays inactive and nothing is shown.
        if (!query->execute())
            return;
        // A failed count leaves -1, so the status line leaves out the record count.
        if (counting && !CountQueryRows(connection, text, count))
            count = -1;
    });
    if (query->active())
        ShowQueryResult(std::move(query), true, count);
}

void TSqlForm::RunScript(const QString &text)
{
    TDbConnection *connection = m_side->GetConnection();
    auto query = std::make_unique<TDbQuery>(connection);
    query->setFetchSize(TQueryRowModel::BlockSize);
    TDbScript script(connection);
    script.setSql(text);
    script.setDataSet(query.get());
    std::atomic<qint64> total{0};
    QStringList failures;
    QStringList rowLines;
    script.setOnStatement([&](const TDbScript::TStatementResult &result) {
        if (result.rowsAffected > 0) {
            if (result.returnedRows)
                rowLines << QString::number(result.rowsAffected) + QStringLiteral(" Affected");
            // fetch_add returns the old total. Progress is posted each time the total crosses a
            // multiple of 1000, for example from 950 plus 100 to 1050. The post is queued because
            // this callback runs on the worker.
            const qint64 before = total.fetch_add(result.rowsAffected);
            const qint64 after = before + result.rowsAffected;
            if (after / 1000 != before / 1000)
                QMetaObject::invokeMethod(this, [this, after] { ShowProgress(after); }, Qt::QueuedConnection);
        }
        // The stop flag is checked after each statement. Throwing TRunStopped ends the script, and
        // the catch below turns it into a stop.
        if (m_stopRequested)
            throw TRunStopped();
    });
    script.setOnError([&](const TSqlScriptSplitter::TStatement &statement, const DbException &error) {
        failures << error.message() + QStringLiteral("\r\n(line ") + QString::number(statement.line) +
                        QStringLiteral(")");
        // Aborting makes the first failing statement end the script.
        return TDbScript::eaAbort;
    });
    bool stopped = false;
    try {
        TBackgroundCall::Run(connection, [&] { script.execute(); });
    } catch (const TRunStopped &) {
        stopped = true;
    }
    // The worker has finished at this point, so the values it gathered are read here.
    m_affected = total;
    for (const QString &line : rowLines)
        AddInfo(line, false);
    for (const QString &failure : failures)
        AddInfo(failure + QStringLiteral("\r\n"), true);
    if (stopped)
        AddInfo(QStringLiteral("Stopped by the user."), m_infoIsError);
    if (query->active())
        ShowQueryResult(std::move(query), false, -1);
}

void TSqlForm::ShowQueryResult(std::unique_ptr<TDbQuery> query, bool rereadable, qint64 count)
{
    m_recordCount = count;
    m_grid->Model()->SetQuery(std::move(query), rereadable);
    // The first block is read at once, so the grid has rows before Finish shows it.
    m_grid->Model()->fetchMore();
}

void TSqlForm::ShowProgress(qint64 total)
{
    // Progress that arrives after the run has finished is dropped.
    if (!m_running)
        return;
    const QString text = QStringLiteral("Executing... ") + QString::number(total) + QStringLiteral(" Affected");
    SetInfo(text, false);
    emit Progress(text);
}

void TSqlForm::Finish()
{
    // Progress posted by the worker arrives before the run ends.
    QCoreApplication::sendPostedEvents(this);
    const qint64 elapsed = m_elapsed.elapsed();
    // These steps remove the first line, the "Executing..." text, and keep the messages that were
    // added after it.
    QTextCursor first(m_info->document()->firstBlock());
    first.select(QTextCursor::BlockUnderCursor);
    first.movePosition(QTextCursor::NextBlock, QTextCursor::KeepAnchor);
    first.removeSelectedText();
    if (m_grid->Model()->IsOpen()) {
        ShowGridPanel();
        m_grid->NarrowColumns();
        QString status;
        // The record count appears only when counting succeeded; -1 leaves it out.
        if (m_recordCount >= 0)
            status = QString::number(m_recordCount) + QStringLiteral(" record(s)  ");
        m_status->setText(status + Seconds(elapsed) + QStringLiteral(" second(s)"));
    } else {
        ShowInfoPanel();
        // The counts are appended in the current colour, so a failed run stays red.
        AddInfo(QString::number(m_affected) + QStringLiteral(" Affected"), m_infoIsError);
        AddInfo(Seconds(elapsed) + QStringLiteral(" seconds. "), m_infoIsError);
    }
    m_editor->viewport()->unsetCursor();
    m_editor->setReadOnly(false);
    m_break->setEnabled(false);
    m_run->setEnabled(true);
    m_running = false;
    if (m_closeAfterRun)
        QMetaObject::invokeMethod(this, &QWidget::close, Qt::QueuedConnection);
}

void TSqlForm::StopRun()
{
    // Stopping only sets the flag. A query, or a script in the middle of a statement, runs on
    // until the next check.
    if (m_running)
        m_stopRequested = true;
}

void TSqlForm::SetInfo(const QString &text, bool error)
{
    m_info->setPlainText(text);
    m_infoIsError = error;
    QPalette palette = m_info->palette();
    palette.setColor(QPalette::Text, error ? Qt::red : Qt::black);
    m_info->setPalette(palette);
}

void TSqlForm::AddInfo(const QString &text, bool error)
{
    QString all = m_info->toPlainText();
    if (!all.isEmpty())
        all += QLatin1Char('\n');
    // The error colour is sticky: once the text is red, later plain lines keep it red.
    SetInfo(all + text, error || m_infoIsError);
}
