/*
 * Writes source rows to a database table through one prepared statement whose parameters are
 * filled field by field, sending rows one statement at a time or gathered in a batch through a
 * bulk path. BeforeWork must run first: it resets state, may empty the table, prepares the
 * statement, maps each field to its parameter and picks the bulk path. Each row then takes NewRow,
 * the value setters and Write, and AfterWork sends what is left and commits. Rows executed but not
 * yet committed wait in m_pending, and every failed or undone row lands in m_rejected in source
 * order until TakeRejectedRows empties it.
 */
#include "engine/UniDBWriter.h"

#include "app/DBWriteSettings.h"
#include "app/Log.h"
#include "app/Logger.h"
#include "db/DBHelper.h"
#include "db/access/DbConnection.h"
#include "db/access/DbException.h"
#include "db/access/DbQuery.h"
#include "engine/TargetUnusableError.h"
#include "schema/SqlCreator.h"
#include "schema/TableStruct.h"

namespace {

// Joins the SQL text to the error message in every message built here.
const QString CrLf = QStringLiteral("\r\n");
// Only rows up to this count have their date texts collected and logged on failure.
constexpr qint64 MaxDateLogRows = 20;

} // namespace

// The array-write default comes from the current settings; SetArrayWrite can change it before
// BeforeWork.
TUniDBWriter::TUniDBWriter()
    : m_query(std::make_unique<TDbQuery>()), m_arrayWrite(TDBWriteSettings::Current().ArrayWrite)
{
}

TUniDBWriter::~TUniDBWriter() = default;

// A null connection leaves no helper, so UsesTransactions is then false and no commit or rollback
// is attempted.
void TUniDBWriter::SetConnection(TDbConnection *connection)
{
    m_connection = connection;
    m_query->setConnection(connection);
    m_helper = connection ? TDBHelper::CreateForKind(connection->providerName()) : nullptr;
}

// Without a table structure only the prefix is returned, with no table name.
QString TUniDBWriter::GetTargetDescription() const
{
    if (!TableStruct())
        return QStringLiteral("To Table: ");
    return QStringLiteral("To Table: ") + SqlCreator().Helper()->QualifiedName(TableStruct()->Schema, TableStruct()->Table);
}

bool TUniDBWriter::UsesTransactions() const
{
    return m_helper && m_helper->UseTransactions();
}

// State from an earlier run is reset here, so one writer can serve several runs in turn.
void TUniDBWriter::BeforeWork()
{
    if (!m_connection)
        throw AppException(QStringLiteral("TUniDBWriter.BeforeWork: no connection"));
    m_providerName = m_connection->providerName().toLower();
    m_dateLog.clear();
    m_rowCount = 0;
    m_aborted = false;
    m_pending.Confirm();
    m_rejected.clear();
    m_batch.Clear();
    m_bulkPath.reset();
    // The interval is at least 1, because Write and WriteToBatch take the row count modulo it.
    m_commitInterval = m_helper ? m_helper->GetCommitInterval() : 1000;
    if (m_commitInterval < 1)
        m_commitInterval = 1;
    m_fields = GetDestFields();
    if (m_fields.isEmpty())
        throw AppException(QStringLiteral("FieldNames is not init."));
    // CheckTarget may call SetAborted; then nothing is prepared and the writer stays idle.
    CheckTarget();
    if (m_aborted)
        return;
    ReadUseUnicode();
    m_streamsInPieces = m_connection->sendsStreamsInPieces();
    // The delete runs before the statement is prepared and before any transaction is opened.
    if (GetLoadType().toLower() == QLatin1String("replace"))
        RunDeleteForReplace();
    BeforeStatement();
    PrepareStatement();
    // The batch needs the parameter count, which is known only once the statement is set.
    m_batch.Start(m_query->params().count());
    // The bulk path exists only with array write on and a connection whose array profile reports
    // round trips; otherwise every row goes alone.
    if (m_arrayWrite && BatchesPayOff())
        m_bulkPath = CreateBulkPath();
}

bool TUniDBWriter::BatchesPayOff() const
{
    return m_connection->arrayProfile().roundTrips;
}

// The default path sends parameter arrays through the writer's own query.
std::unique_ptr<TBulkWritePath> TUniDBWriter::CreateBulkPath()
{
    return std::make_unique<TArrayWritePath>(*m_query);
}

void TUniDBWriter::ReadUseUnicode()
{
    // Only "true", in any case and with surrounding blanks trimmed, turns Unicode on; a missing or
    // other value leaves it off.
    const QString option = m_connection->specificOption(QStringLiteral("UseUnicode")).trimmed();
    m_useUnicode = option.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0;
}

void TUniDBWriter::RunDeleteForReplace()
{
    const QString sql = SqlCreator().BuildDeleteSql();
    // Outside the row transaction: the emptied table is final before the
    // first row goes in, so a transaction the server undoes later cannot
    // bring the old rows back beside the new ones.
    TDbQuery deletion(m_connection);
    deletion.setParamCheck(false);
    try {
        deletion.setSql(sql);
        deletion.execute();
    } catch (const std::exception &error) {
        // The SQL text comes first in the message, so the failing delete can be seen.
        throw AppException(sql + CrLf + QString::fromUtf8(error.what()));
    }
}

void TUniDBWriter::PrepareStatement()
{
    // Any transaction left open is rolled back and the query unprepared before the new statement
    // is set.
    Cleanup();
    // Declared outside the try so that the message names the SQL, which is empty if BuildSql
    // itself failed.
    QString sql;
    try {
        sql = SqlCreator().BuildSql();
        m_query->setSql(sql);
        // A statement with blob fields is never prepared.
        if (CanPrepare())
            m_query->prepare();
        if (UsesTransactions())
            StartTransaction();
        m_fieldParams.assign(m_fields.size(), nullptr);
        m_fieldTypes.assign(m_fields.size(), ftUnknown);
        for (int i = 0; i < m_fields.size(); ++i) {
            // Each field finds its parameter by the name the SQL creator gave it; the pointers
            // stay valid until the SQL text changes again.
            const int param = m_query->params().indexOf(SqlCreator().GetParamName(i));
            if (param < 0)
                throw AppException(QStringLiteral("Parameter not found: ") + SqlCreator().GetParamName(i));
            m_fieldParams[i] = &m_query->param(param);
            m_fieldTypes[i] = SqlCreator().GetFieldDataType(i);
        }
        m_binder.Setup(&SqlCreator(), m_fields, m_fieldTypes, m_providerName, m_useUnicode);
    } catch (const std::exception &error) {
        throw AppException(sql + CrLf + QString::fromUtf8(error.what()));
    }
}

void TUniDBWriter::StartTransaction()
{
    // Calling it inside a transaction does nothing, so each caller can reopen freely.
    if (!m_connection->inTransaction())
        m_connection->startTransaction();
}

bool TUniDBWriter::CanPrepare() const
{
    return !SqlCreator().HasBlobFields();
}

void TUniDBWriter::Cleanup()
{
    // A failing rollback is only logged, so the unprepare below still runs.
    if (UsesTransactions() && m_connection && m_connection->connected() && m_connection->inTransaction()) {
        try {
            m_connection->rollback();
        } catch (const std::exception &error) {
            TLog::GetLogger()->Debug(QStringLiteral("TUniDBWriter.Cleanup: ") + QString::fromUtf8(error.what()));
        }
    }
    if (m_query->prepared())
        m_query->unprepare();
}

void TUniDBWriter::FinishStatement()
{
    // Rows still in the batch go before the final commit, which does not reopen a transaction.
    SendBatch();
    if (UsesTransactions())
        CommitPending(false);
    if (CanPrepare() && m_query->prepared())
        m_query->unprepare();
}

void TUniDBWriter::AfterWork()
{
    FinishStatement();
    Cleanup();
    m_dateLog.clear();
}

void TUniDBWriter::Flush()
{
    // Flush commits and then reopens, so writing can go on after it.
    if (m_connection)
        SendBatch();
    if (UsesTransactions() && m_connection && m_connection->inTransaction())
        CommitPending(true);
}

void TUniDBWriter::AllowHeldRows(bool allow)
{
    // The held rows are sent first; after that Batching is false and each Write executes its row
    // at once.
    if (!allow)
        SendHeldRows();
    m_heldRowsAllowed = allow;
}

void TUniDBWriter::SendHeldRows()
{
    SendBatch();
}

bool TUniDBWriter::HoldRejectedRow(const TRejectedRow &row)
{
    // False tells the caller the row was not held: no batch is running, or the batch has no rows
    // for it to follow.
    if (!Batching() || m_batch.IsEmpty())
        return false;
    m_batch.AddRejected(row);
    return true;
}

TRejectedRows TUniDBWriter::TakeRejectedRows()
{
    TRejectedRows rows;
    // Swapping leaves m_rejected empty, so each rejected row is handed out once.
    rows.swap(m_rejected);
    return rows;
}

void TUniDBWriter::CommitPending(bool reopen)
{
    if (m_connection->inTransaction()) {
        try {
            // On success every held row counts as written and is dropped from m_pending.
            m_connection->commit();
            m_pending.Confirm();
        } catch (const DbException &error) {
            // A failed commit rejects every held row with the database's message; a lost
            // connection then stops the run.
            m_rejected += m_pending.Reject(QStringLiteral("The commit failed; the target did not keep this row.")
                                           + CrLf + error.messageWithCode());
            if (error.isConnectionLost() || !m_connection->connected())
                RaiseTargetUnusable(QStringLiteral("Commit failed:") + CrLf + error.message());
            // Some databases keep the failed transaction open: end it.
            try {
                m_connection->rollback();
            } catch (const std::exception &) {
            }
        }
    } else {
        // With no open transaction there is nothing to commit, and the held rows are confirmed as
        // they are.
        m_pending.Confirm();
    }
    if (reopen)
        StartTransaction();
}

void TUniDBWriter::NewRow()
{
    // One text per field, sized once per row. The last row's texts may
    // still be held by a batch: then a new list.
    if (m_rowTexts.isDetached() && m_rowTexts.size() == m_fields.size()) {
        for (QString &text : m_rowTexts)
            text = QString();
    } else
        m_rowTexts = QStringList(m_fields.size());
    // A new row starts with no streamed values and no date log.
    m_rowLargeValues.clear();
    m_dateLog.clear();
}

void TUniDBWriter::KeepRowText(int index, QString &&text)
{
    // Negative indexes are ignored; a larger index grows the list, so a row can hold more texts
    // than fields.
    if (index < 0)
        return;
    if (index >= m_rowTexts.size())
        m_rowTexts.resize(index + 1);
    m_rowTexts[index] = std::move(text);
}

TDbParam &TUniDBWriter::FieldParam(int index)
{
    // An index outside the field mapping raises instead of reaching a null or stray pointer.
    if (index < 0 || index >= static_cast<int>(m_fieldParams.size()))
        throw AppException(QStringLiteral("No target field at index %1").arg(index));
    return *m_fieldParams[static_cast<std::size_t>(index)];
}

void TUniDBWriter::SetValue(int index, const QString &text)
{
    // SetValue copies the text it keeps; TakeValue moves it.
    BindValue(index, text);
    KeepRowText(index, QString(text));
}

void TUniDBWriter::TakeValue(int index, QString &&text)
{
    BindValue(index, text);
    KeepRowText(index, std::move(text));
}

void TUniDBWriter::BindValue(int index, const QString &text)
{
    try {
        // Bind sets the parameter whenever it returns; a value it raises for
        // fails its row, which is not executed.
        TDbParam &param = FieldParam(index);
        // Only the first rows' dates are ever logged.
        m_binder.Bind(index, param, text, m_rowCount < MaxDateLogRows ? &m_dateLog : nullptr);
    } catch (const std::exception &error) {
        // The field name is added to the message; an index with no field gives an empty name.
        throw AppException::withContext(QStringLiteral("Set value to field ") + m_fields.value(index),
                                        QString::fromUtf8(error.what()));
    }
}

bool TUniDBWriter::SetLargeValue(int index, const std::shared_ptr<const TDbLargeValue> &value)
{
    // False when the driver does not send streams in pieces or the value is null; the row then has
    // no streamed value.
    if (!m_streamsInPieces || !value)
        return false;
    try {
        TDbParam &param = FieldParam(index);
        // The parameter is cleared before the binder decides, and stays cleared if the binder
        // declines.
        param.clear();
        if (!m_binder.BindStream(index, param, *value))
            return false;
    } catch (const std::exception &error) {
        throw AppException::withContext(QStringLiteral("Set value to field ") + m_fields.value(index),
                                        QString::fromUtf8(error.what()));
    }
    // The row's text for the field is kept empty, since the value travels as a stream.
    KeepRowText(index, QString());
    if (m_rowLargeValues.size() <= index)
        m_rowLargeValues.resize(std::max<qsizetype>(index + 1, m_fields.size()));
    m_rowLargeValues[index] = value;
    return true;
}

void TUniDBWriter::Write()
{
    // Counted before writing, so a failing row still counts toward the commit interval and the
    // date-log limit.
    ++m_rowCount;
    // Rejections added from here on belong to this write, and only those are searched.
    const qsizetype rejectedBefore = m_rejected.size();
    try {
        // A row with a streamed value always goes alone, even while batching.
        if (!m_rowLargeValues.isEmpty())
            WriteStreamedRow();
        else if (Batching())
            WriteToBatch();
        else
            WriteOneRow();
    } catch (const TargetUnusableError &) {
        m_dateLog.clear();
        ForgetCurrentRowRejection(rejectedBefore);
        throw;
    }
    m_dateLog.clear();
}

void TUniDBWriter::ForgetCurrentRowRejection(qsizetype rejectedBefore)
{
    // The caller reports the row being written with the error raised for
    // it: it must not come back a second time as a rejected row.
    for (qsizetype i = m_rejected.size() - 1; i >= rejectedBefore; --i) {
        // The newest match for this position and these texts is the current row; only that one is
        // removed.
        if (m_rejected.at(i).Position == RowPosition() && m_rejected.at(i).Values == m_rowTexts) {
            m_rejected.removeAt(i);
            return;
        }
    }
}

void TUniDBWriter::WriteOneRow()
{
    try {
        // A database error is handed to HandleWriteFailure, which always raises; any other error
        // is raised with the SQL text.
        m_query->execute();
    } catch (const DbException &error) {
        HandleWriteFailure(error);
    } catch (const std::exception &error) {
        m_dateLog.clear();
        throw AppException(StatementError(QString::fromUtf8(error.what())));
    }
    if (UsesTransactions() && m_connection->inTransaction()) {
        m_pending.Add(RowPosition(), m_rowTexts, m_rowLargeValues);
        // For example, with an interval of 1000, rows 1000 and 2000 commit; a row with a streamed
        // value commits at once.
        if (m_rowCount % m_commitInterval == 0 || m_pending.HeldChars() > MaxHeldChars || !m_rowLargeValues.isEmpty())
            CommitPending(true);
    }
}

void TUniDBWriter::WriteStreamedRow()
{
    // Parameter arrays hold values, not streams: the rows held so far go
    // first, so that rows reach the target in source order.
    SendBatch();
    try {
        WriteOneRow();
    } catch (...) {
        // Streams are closed whether or not the row was written.
        ReleaseStreams();
        throw;
    }
    ReleaseStreams();
}

void TUniDBWriter::ReleaseStreams()
{
    for (qsizetype i = 0; i < m_rowLargeValues.size(); ++i) {
        // Only parameters that took a stream are cleared; the others keep the values bound for
        // this row.
        if (m_rowLargeValues.at(i))
            m_fieldParams[static_cast<std::size_t>(i)]->clear();
    }
}

void TUniDBWriter::WriteToBatch()
{
    // The date log goes with the row only for the first rows of the run, so RejectFailedBatchRow
    // can print it.
    m_batch.Add(m_query->params(), RowPosition(), m_rowTexts, m_rowCount <= MaxDateLogRows ? m_dateLog : QString());
    // The batch ends where the row-at-a-time writer would commit.
    if (m_rowCount % m_commitInterval != 0 && m_pending.HeldChars() + m_batch.HeldChars() <= MaxHeldChars)
        return;
    SendBatch();
    if (UsesTransactions() && m_connection->inTransaction())
        CommitPending(true);
}

void TUniDBWriter::SendBatch()
{
    // With no bulk path, rows were executed one at a time and nothing is held.
    if (m_batch.IsEmpty() || !m_bulkPath)
        return;
    TDbArrayResult result;
    try {
        // A batch holding only rejected rows sends nothing; TakeBatchResult still passes them on
        // in order.
        if (m_batch.Count() > 0)
            result = m_bulkPath->Execute(m_batch.Values());
    } catch (const DbException &error) {
        // A lost transaction counts only when transactions are used; otherwise the error fails the
        // batch rows like any other.
        if (error.isConnectionLost() || !m_connection->connected() || (error.isTransactionLost() && UsesTransactions())) {
            LoseBatch(error);
            return;
        }
        // The driver gave no status per row, so each row gets the same message.
        result = EveryRowFailed(error.messageWithCode());
    } catch (const std::exception &error) {
        result = EveryRowFailed(QString::fromUtf8(error.what()));
    }
    TakeBatchResult(result);
    m_batch.Clear();
}

TDbArrayResult TUniDBWriter::EveryRowFailed(const QString &message) const
{
    TDbArrayResult result;
    result.status.assign(static_cast<std::size_t>(m_batch.Count()), TDbArrayResult::rsFailed);
    result.errors.assign(static_cast<std::size_t>(m_batch.Count()), message);
    return result;
}

void TUniDBWriter::TakeBatchResult(const TDbArrayResult &result)
{
    const bool pending = UsesTransactions() && m_connection->inTransaction();
    const auto keepInLine = [this](const TRejectedRow &rejected) { m_rejected.append(rejected); };
    for (int row = 0; row < m_batch.Count(); ++row) {
        // Rejected rows held after `row` batch rows come before batch row `row`, which keeps
        // source order.
        m_batch.ForRejectedAfter(row, keepInLine);
        const auto index = static_cast<std::size_t>(row);
        // A row with no status in the result counts as not written.
        const bool written = index < result.status.size() && result.status[index] == TDbArrayResult::rsWritten;
        if (!written) {
            const QString error = index < result.errors.size() ? result.errors[index] : QString();
            RejectFailedBatchRow(row, error.isEmpty() ? QStringLiteral("The row was not written.") : error);
        } else if (pending && !m_bulkPath->Committed(row)) {
            m_pending.Add(m_batch.Row(row).Position, m_batch.Row(row).Texts);
        }
    }
    // Rejected rows held after the last batch row come out last.
    m_batch.ForRejectedAfter(m_batch.Count(), keepInLine);
}

void TUniDBWriter::RejectFailedBatchRow(int row, const QString &message)
{
    const TWriteBatch::TRow &failed = m_batch.Row(row);
    if (!failed.DateLog.isEmpty())
        TLog::GetLogger()->Error(QStringLiteral("In TUniDBWriter.Write, All Date: ") + failed.DateLog);
    // Rows that failed in the batch carry true in the last member; rows lost in LoseBatch carry
    // false.
    m_rejected.append(TRejectedRow{failed.Position, failed.Texts, StatementError(message), true});
}

void TUniDBWriter::LoseBatch(const DbException &error)
{
    const bool connectionLost = error.isConnectionLost() || !m_connection->connected();
    const QString reason = (connectionLost ? QStringLiteral("The connection to the target was lost before this row was committed.")
                                           : QStringLiteral("The target database undid the transaction that held this row."))
        + CrLf + error.messageWithCode();
    // Rows waiting for a commit come before the batch, being earlier in the source.
    m_rejected += m_pending.Reject(reason);
    const auto keepInLine = [this](const TRejectedRow &rejected) { m_rejected.append(rejected); };
    for (int row = 0; row < m_batch.Count(); ++row) {
        m_batch.ForRejectedAfter(row, keepInLine);
        m_rejected.append(TRejectedRow{m_batch.Row(row).Position, m_batch.Row(row).Texts, reason, false});
    }
    m_batch.ForRejectedAfter(m_batch.Count(), keepInLine);
    m_batch.Clear();
    // On a lost connection the batch is already cleared and all its rows rejected before the error
    // is raised.
    if (connectionLost)
        RaiseTargetUnusable(StatementError(error.message()));
    try {
        if (m_connection->inTransaction())
            m_connection->rollback();
        // After a lost transaction a new one opens; if that fails, the target is treated as
        // unusable.
        StartTransaction();
    } catch (const std::exception &restart) {
        RaiseTargetUnusable(StatementError(QString::fromUtf8(restart.what())));
    }
}

void TUniDBWriter::HandleWriteFailure(const DbException &error)
{
    // Dates are logged only for the first rows, and only when the row had any.
    if (m_rowCount <= MaxDateLogRows && !m_dateLog.isEmpty())
        TLog::GetLogger()->Error(QStringLiteral("In TUniDBWriter.Write, All Date: ") + m_dateLog);
    m_dateLog.clear();
    // A lost connection rejects every held row and stops the run; the current row goes with the
    // raised error.
    if (error.isConnectionLost() || !m_connection->connected()) {
        m_rejected += m_pending.Reject(QStringLiteral("The connection to the target was lost before this row was committed.")
                                       + CrLf + error.messageWithCode());
        RaiseTargetUnusable(StatementError(error.message()));
    }
    // The undone rows are rejected and a fresh transaction opened, then the current row fails like
    // any other.
    if (error.isTransactionLost() && UsesTransactions()) {
        m_rejected += m_pending.Reject(QStringLiteral("The target database undid the transaction that held this row.")
                                       + CrLf + error.messageWithCode());
        try {
            if (m_connection->inTransaction())
                m_connection->rollback();
            StartTransaction();
        } catch (const std::exception &restart) {
            RaiseTargetUnusable(StatementError(QString::fromUtf8(restart.what())));
        }
    }
    // Every path ends in an exception: the current row is never counted as written here.
    throw AppException(StatementError(error.messageWithCode()));
}

void TUniDBWriter::RaiseTargetUnusable(const QString &message)
{
    // Marked noreturn, so callers need no code after it.
    throw TargetUnusableError(message);
}

QString TUniDBWriter::StatementError(const QString &message) const
{
    // Every statement error starts with the SQL text, then the message.
    return m_query->sql() + CrLf + message;
}
