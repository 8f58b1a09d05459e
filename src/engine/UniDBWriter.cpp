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

#include <QLocale>

namespace {

const QString CrLf = QStringLiteral("\r\n");
const QString SqlServer = QStringLiteral("sql server");
constexpr int MaxSqlServerText = 4000;
constexpr qint64 MaxDateLogRows = 20;
// A double holds every decimal number of this many significant digits exactly.
constexpr int ExactDoubleDigits = 15;

bool IsNullText(const QString &text)
{
    return (text.size() == 4 && text == QLatin1String("null")) || (text.size() == 6 && text == QLatin1String("(null)"));
}

bool IsIntegerRuleType(TFieldType type)
{
    return type == ftSmallint || type == ftInteger || type == ftWord || type == ftAutoInc;
}

bool IsOtherNumberRuleType(TFieldType type)
{
    return type == ftFloat || type == ftCurrency || type == ftBCD || type == ftLargeint;
}

bool IsDateRuleType(TFieldType type)
{
    return type == ftDate || type == ftTime || type == ftDateTime || type == ftTimeStamp || type == ftTimeStampOffset;
}

bool IsLargeObjectRuleType(TFieldType type)
{
    return type == ftVarBytes || type == ftBytes || type == ftBlob || type == ftGraphic || type == ftOraBlob
        || IsTextLargeObjectFieldType(type);
}

bool IsOneOf(const QString &text, std::initializer_list<const char *> words)
{
    for (const char *word : words) {
        if (text.compare(QLatin1String(word), Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

QString TextInParentheses(const QString &text)
{
    const qsizetype open = text.indexOf(QLatin1Char('('));
    const qsizetype close = text.indexOf(QLatin1Char(')'), open + 1);
    return close < 0 ? text.mid(open + 1) : text.mid(open + 1, close - open - 1);
}

bool ParseDouble(const QString &text, double &value)
{
    bool ok = false;
    value = text.toDouble(&ok);
    if (!ok)
        value = QLocale().toDouble(text, &ok);
    return ok;
}

int SignificantDigits(const QString &number)
{
    int digits = 0;
    bool leading = true;
    for (const QChar c : number) {
        if (c == QLatin1Char('e') || c == QLatin1Char('E'))
            break;
        if (!c.isDigit())
            continue;
        if (leading && c == QLatin1Char('0'))
            continue;
        leading = false;
        ++digits;
    }
    return digits;
}

// Binary columns travel as the reader renders them: upper-case hex. Raw
// bytes of a text would store the hex digits themselves.
QByteArray HexBytes(const QString &text)
{
    const QString trimmed = text.trimmed();
    const QByteArray hex = trimmed.toLatin1();
    const bool valid = trimmed.size() % 2 == 0
        && std::all_of(trimmed.cbegin(), trimmed.cend(), [](QChar c) { return c.isDigit() || (c.toLower() >= 'a' && c.toLower() <= 'f'); });
    if (!valid)
        throw AppException(QStringLiteral("'") + text.left(40) + QStringLiteral("' is not a hexadecimal binary value"));
    return QByteArray::fromHex(hex);
}

// Blobs come from the reader one character per byte; any other text keeps
// all of its characters as UTF-8.
QByteArray BlobBytes(const QString &text)
{
    const bool oneBytePerChar = std::all_of(text.cbegin(), text.cend(), [](QChar c) { return c.unicode() <= 0xFF; });
    return oneBytePerChar ? text.toLatin1() : text.toUtf8();
}

} // namespace

TUniDBWriter::TUniDBWriter()
    : m_query(std::make_unique<TDbQuery>()), m_arrayWrite(TDBWriteSettings::Current().ArrayWrite)
{
}

TUniDBWriter::~TUniDBWriter() = default;

void TUniDBWriter::SetConnection(TDbConnection *connection)
{
    m_connection = connection;
    m_query->setConnection(connection);
    m_helper = connection ? TDBHelper::CreateForKind(connection->providerName()) : nullptr;
}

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
    m_commitInterval = m_helper ? m_helper->GetCommitInterval() : 1000;
    if (m_commitInterval < 1)
        m_commitInterval = 1;
    m_fields = GetDestFields();
    if (m_fields.isEmpty())
        throw AppException(QStringLiteral("FieldNames is not init."));
    CheckTarget();
    if (m_aborted)
        return;
    ReadUseUnicode();
    if (GetLoadType().toLower() == QLatin1String("replace"))
        RunDeleteForReplace();
    BeforeStatement();
    PrepareStatement();
    m_batch.Start(m_query->params().count());
    if (m_arrayWrite)
        m_bulkPath = CreateBulkPath();
}

std::unique_ptr<TBulkWritePath> TUniDBWriter::CreateBulkPath()
{
    return std::make_unique<TArrayWritePath>(*m_query);
}

void TUniDBWriter::ReadUseUnicode()
{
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
        throw AppException(sql + CrLf + QString::fromUtf8(error.what()));
    }
}

void TUniDBWriter::PrepareStatement()
{
    Cleanup();
    QString sql;
    try {
        sql = SqlCreator().BuildSql();
        m_query->setSql(sql);
        if (CanPrepare())
            m_query->prepare();
        if (UsesTransactions())
            StartTransaction();
        m_paramIndexes.assign(m_fields.size(), -1);
        m_fieldTypes.assign(m_fields.size(), ftUnknown);
        for (int i = 0; i < m_fields.size(); ++i) {
            m_paramIndexes[i] = m_query->params().indexOf(SqlCreator().GetParamName(i));
            if (m_paramIndexes[i] < 0)
                throw AppException(QStringLiteral("Parameter not found: ") + SqlCreator().GetParamName(i));
            m_fieldTypes[i] = SqlCreator().GetFieldDataType(i);
        }
    } catch (const std::exception &error) {
        throw AppException(sql + CrLf + QString::fromUtf8(error.what()));
    }
}

void TUniDBWriter::StartTransaction()
{
    if (!m_connection->inTransaction())
        m_connection->startTransaction();
}

bool TUniDBWriter::CanPrepare() const
{
    return !SqlCreator().HasBlobFields();
}

void TUniDBWriter::Cleanup()
{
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
    if (m_connection)
        SendBatch();
    if (UsesTransactions() && m_connection && m_connection->inTransaction())
        CommitPending(true);
}

void TUniDBWriter::AllowHeldRows(bool allow)
{
    if (!allow)
        SendHeldRows();
    m_heldRowsAllowed = allow;
}

void TUniDBWriter::SendHeldRows()
{
    SendBatch();
}

TRejectedRows TUniDBWriter::TakeRejectedRows()
{
    TRejectedRows rows;
    rows.swap(m_rejected);
    return rows;
}

void TUniDBWriter::CommitPending(bool reopen)
{
    if (m_connection->inTransaction()) {
        try {
            m_connection->commit();
            m_pending.Confirm();
        } catch (const DbException &error) {
            m_rejected += m_pending.Reject(QStringLiteral("The commit failed; the target did not keep this row.")
                                           + CrLf + error.message());
            if (error.isConnectionLost() || !m_connection->connected())
                RaiseTargetUnusable(QStringLiteral("Commit failed:") + CrLf + error.message());
            // Some databases keep the failed transaction open: end it.
            try {
                m_connection->rollback();
            } catch (const std::exception &) {
            }
        }
    } else {
        m_pending.Confirm();
    }
    if (reopen)
        StartTransaction();
}

void TUniDBWriter::NewRow()
{
    m_rowTexts.clear();
    m_dateLog.clear();
}

void TUniDBWriter::SetValue(int index, const QString &text)
{
    if (index >= m_rowTexts.size())
        m_rowTexts.resize(index + 1);
    m_rowTexts[index] = text;
    const QString field = m_fields.value(index);
    try {
        if (index < 0 || index >= static_cast<int>(m_paramIndexes.size()))
            throw AppException(QStringLiteral("No target field at index %1").arg(index));
        TDbParam &param = m_query->param(m_paramIndexes[index]);
        param.clear();
        BindValue(index, param, m_fieldTypes[index], text);
    } catch (const std::exception &error) {
        throw AppException::withContext(QStringLiteral("Set value to field ") + field, QString::fromUtf8(error.what()));
    }
}

void TUniDBWriter::BindValue(int index, TDbParam &param, TFieldType type, const QString &text)
{
    const QString &field = m_fields.at(index);
    if (text.isNull() || IsNullText(text) || SqlCreator().IsNullIf(field, text))
        param.setNull(type);
    else if (IsLargeObjectRuleType(type))
        BindLargeObject(param, type, text);
    else if (IsIntegerRuleType(type))
        BindInteger(index, param, type, text);
    else if (type == ftBoolean)
        BindBoolean(param, text);
    else if (IsOtherNumberRuleType(type))
        BindOtherNumber(index, param, type, text);
    else if (IsDateRuleType(type))
        BindDate(field, param, type, text);
    else
        BindText(param, text);
}

void TUniDBWriter::BindLargeObject(TDbParam &param, TFieldType type, const QString &text)
{
    if (IsTextLargeObjectFieldType(type)) {
        if (text.isEmpty() && m_providerName != SqlServer) {
            param.setText(QString(""));
            return;
        }
        const bool wide = m_useUnicode && type == ftOraClob && m_providerName != QLatin1String("mysql");
        param.setValue(TDbValue::text(text, wide ? ftWideMemo : type));
        return;
    }
    if (type == ftVarBytes || type == ftBytes) {
        param.setBytes(HexBytes(text), type);
        return;
    }
    param.setBytes(BlobBytes(text), type);
}

QString TUniDBWriter::NumberText(int index, const QString &text)
{
    QString number = text;
    if (number.contains(QLatin1Char('(')))
        number = TextInParentheses(number);
    return SqlCreator().NormalizeNumberValue(index, number, QStringLiteral("DB")).trimmed();
}

void TUniDBWriter::BindInteger(int index, TDbParam &param, TFieldType type, const QString &text)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty() || IsOneOf(trimmed, {"-", "--", "N/A"})) {
        param.setNull(type);
        return;
    }
    const QString number = NumberText(index, trimmed);
    if (number.size() > 9) {
        param.setText(number);
        return;
    }
    bool ok = false;
    const int value = number.toInt(&ok);
    if (!ok)
        throw AppException(QStringLiteral("'") + number + QStringLiteral("' is not a valid integer value"));
    param.setInt32(value);
}

void TUniDBWriter::BindOtherNumber(int index, TDbParam &param, TFieldType type, const QString &text)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty() || IsOneOf(trimmed, {"-", "--", "N/A", "NA"})) {
        param.setNull(type);
        return;
    }
    const QString number = NumberText(index, trimmed);
    // Whole numbers and long decimals keep every digit: a double would
    // round them.
    if (type == ftLargeint) {
        bool isInteger = false;
        const qint64 integer = number.toLongLong(&isInteger);
        if (isInteger) {
            param.setInt64(integer);
            return;
        }
    }
    double value = 0;
    if (!ParseDouble(number, value))
        throw AppException(QStringLiteral("'") + number + QStringLiteral("' is not a valid floating point value"));
    if (type != ftFloat && SignificantDigits(number) > ExactDoubleDigits)
        param.setText(number);
    else
        param.setDouble(value);
}

void TUniDBWriter::BindBoolean(TDbParam &param, const QString &text)
{
    if (text.isEmpty() || IsOneOf(text, {"N/A"})) {
        param.setNull(ftBoolean);
        return;
    }
    double number = 0;
    if (ParseDouble(text.trimmed(), number))
        param.setBool(number != 0);
    else
        param.setBool(text.trimmed().compare(QLatin1String("true"), Qt::CaseInsensitive) == 0);
}

void TUniDBWriter::BindDate(const QString &field, TDbParam &param, TFieldType type, const QString &text)
{
    // Only the first rows' dates are ever logged.
    if (m_rowCount < MaxDateLogRows)
        m_dateLog += field + QStringLiteral("=>\"") + text + QStringLiteral("\"    ");
    if (TSqlCreator::IsNullDateText(text)) {
        param.setNull(type);
        return;
    }
    param.setText(SqlCreator().DateValueText(field, text));
}

void TUniDBWriter::BindText(TDbParam &param, const QString &text)
{
    const QString value = m_providerName == SqlServer && text.size() > MaxSqlServerText ? text.left(MaxSqlServerText) : text;
    if (m_useUnicode)
        param.setWideText(value);
    else
        param.setText(value);
}

void TUniDBWriter::Write()
{
    ++m_rowCount;
    const qsizetype rejectedBefore = m_rejected.size();
    try {
        if (Batching())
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
        if (m_rejected.at(i).Position == RowPosition() && m_rejected.at(i).Values == m_rowTexts) {
            m_rejected.removeAt(i);
            return;
        }
    }
}

void TUniDBWriter::WriteOneRow()
{
    try {
        m_query->execute();
    } catch (const DbException &error) {
        HandleWriteFailure(error);
    } catch (const std::exception &error) {
        m_dateLog.clear();
        throw AppException(StatementError(QString::fromUtf8(error.what())));
    }
    if (UsesTransactions() && m_connection->inTransaction()) {
        m_pending.Add(RowPosition(), m_rowTexts);
        if (m_rowCount % m_commitInterval == 0 || m_pending.HeldChars() > MaxHeldChars)
            CommitPending(true);
    }
}

void TUniDBWriter::WriteToBatch()
{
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
    if (m_batch.IsEmpty() || !m_bulkPath)
        return;
    TDbArrayResult result;
    try {
        result = m_bulkPath->Execute(m_batch.Values());
    } catch (const DbException &error) {
        if (error.isConnectionLost() || !m_connection->connected() || (error.isTransactionLost() && UsesTransactions())) {
            LoseBatch(error);
            return;
        }
        result = EveryRowFailed(error.message());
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
    for (int row = 0; row < m_batch.Count(); ++row) {
        const auto index = static_cast<std::size_t>(row);
        const bool written = index < result.status.size() && result.status[index] == TDbArrayResult::rsWritten;
        if (!written) {
            const QString error = index < result.errors.size() ? result.errors[index] : QString();
            RejectFailedBatchRow(row, error.isEmpty() ? QStringLiteral("The row was not written.") : error);
        } else if (pending) {
            m_pending.Add(m_batch.Row(row).Position, m_batch.Row(row).Texts);
        }
    }
}

void TUniDBWriter::RejectFailedBatchRow(int row, const QString &message)
{
    const TWriteBatch::TRow &failed = m_batch.Row(row);
    if (!failed.DateLog.isEmpty())
        TLog::GetLogger()->Error(QStringLiteral("In TUniDBWriter.Write, All Date: ") + failed.DateLog);
    m_rejected.append(TRejectedRow{failed.Position, failed.Texts, StatementError(message), true});
}

void TUniDBWriter::LoseBatch(const DbException &error)
{
    const bool connectionLost = error.isConnectionLost() || !m_connection->connected();
    const QString reason = (connectionLost ? QStringLiteral("The connection to the target was lost before this row was committed.")
                                           : QStringLiteral("The target database undid the transaction that held this row."))
        + CrLf + error.message();
    m_rejected += m_pending.Reject(reason);
    for (int row = 0; row < m_batch.Count(); ++row)
        m_rejected.append(TRejectedRow{m_batch.Row(row).Position, m_batch.Row(row).Texts, reason, false});
    m_batch.Clear();
    if (connectionLost)
        RaiseTargetUnusable(StatementError(error.message()));
    try {
        if (m_connection->inTransaction())
            m_connection->rollback();
        StartTransaction();
    } catch (const std::exception &restart) {
        RaiseTargetUnusable(StatementError(QString::fromUtf8(restart.what())));
    }
}

void TUniDBWriter::HandleWriteFailure(const DbException &error)
{
    if (m_rowCount <= MaxDateLogRows && !m_dateLog.isEmpty())
        TLog::GetLogger()->Error(QStringLiteral("In TUniDBWriter.Write, All Date: ") + m_dateLog);
    m_dateLog.clear();
    if (error.isConnectionLost() || !m_connection->connected()) {
        m_rejected += m_pending.Reject(QStringLiteral("The connection to the target was lost before this row was committed.")
                                       + CrLf + error.message());
        RaiseTargetUnusable(StatementError(error.message()));
    }
    if (error.isTransactionLost() && UsesTransactions()) {
        m_rejected += m_pending.Reject(QStringLiteral("The target database undid the transaction that held this row.")
                                       + CrLf + error.message());
        try {
            if (m_connection->inTransaction())
                m_connection->rollback();
            StartTransaction();
        } catch (const std::exception &restart) {
            RaiseTargetUnusable(StatementError(QString::fromUtf8(restart.what())));
        }
    }
    throw AppException(StatementError(error.message()));
}

void TUniDBWriter::RaiseTargetUnusable(const QString &message)
{
    throw TargetUnusableError(message);
}

QString TUniDBWriter::StatementError(const QString &message) const
{
    return m_query->sql() + CrLf + message;
}
